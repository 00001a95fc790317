// The WebAssembly engine under node: the page's calls give exactly the desktop's and the command
// line's figures, as decimal text, and the same refusals. QUORVEX_ENGINE names the built module.
'use strict';

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const enginePath = process.env.QUORVEX_ENGINE;
const siteDir = path.dirname(enginePath);

let engine;
test.before(async () => {
  engine = await require(enginePath)();
});

function call(name, request) {
  return JSON.parse(engine.ccall(name, 'string', ['string'], [JSON.stringify(request || {})]));
}

function plan(planObjectOrText, binary) {
  const text = typeof planObjectOrText === 'string' ? planObjectOrText : JSON.stringify(planObjectOrText);
  return call('quorvex_plan', { plan: text, binary: !!binary });
}

// The figures JSON with every integer kept as its digits, so that nothing passes a double.
function exactFigures(jsonText) {
  return JSON.parse(jsonText.replace(/(:\s*)(-?[0-9]+)(?=[,}\s])/g, '$1"$2"'));
}

test('the estimate of every whole request, raw indices included, to the digit', () => {
  // indices S,C,R,Q,F,G,Y,MO,D,H,MI; then seconds, kbps, KB/s, total KB, figure, unit.
  const cases = [
    ['0,0,0,0,0,0,0,0,1,0,0', '86400', '95', '11', '950400', '950400', 'KB'],
    ['0,0,14,2,24,10,0,0,1,0,0', '86400', '3072', '384', '33177600', '32400.000', 'MB'],
    ['0,0,14,2,24,10,0,0,30,0,0', '2592000', '3072', '384', '995328000', '972000.000', 'MB'],
    ['0,0,14,2,24,10,1,0,0,0,0', '31536000', '3072', '384', '12109824000', '11548.828', 'GB'],
    ['0,0,0,0,0,0,0,0,2,0,16', '173760', '95', '11', '1911360', '1866.563', 'MB'],
    ['0,0,0,0,9,0,0,2,3,4,5', '5457900', '251', '31', '169194900', '165229.391', 'MB'],
    ['0,0,0,5,9,0,1,0,0,0,0', '31536000', '1258', '157', '4951152000', '4721.787', 'GB'],
    ['1,0,24,5,29,10,5,12,31,24,60', '191552400', '13312', '1664', '318743193600', '303977.188', 'GB'],
    ['1,1,24,5,29,0,0,0,0,1,0', '3600', '8652', '1081', '3891600', '3800.391', 'MB'],
    ['0,0,0,0,0,0,0,0,1,2,28', '95280', '95', '11', '1048080', '1048080', 'KB'],
    ['0,0,0,0,0,0,0,0,1,2,29', '95340', '95', '11', '1048740', '1024.160', 'MB'],
    ['0,0,14,2,24,10,0,1,2,8,43', '2796180', '3072', '384', '1073733120', '1048567.500', 'MB'],
    ['0,0,14,2,24,10,0,1,2,8,44', '2796240', '3072', '384', '1073756160', '1024.014', 'GB'],
    ['1,1,4,0,0,0,0,0,0,0,1', '60', '6', '0', '0', '0', 'KB'],
    // Raw indices no list offers: codec 3 is H.265, 4 and -1 have no table, standard 2 is NTSC.
    ['0,3,0,0,0,0,0,0,1,0,0', '86400', '61', '7', '604800', '604800', 'KB'],
    ['0,4,0,0,0,0,0,0,1,0,0', '86400', '0', '0', '0', '0', 'KB'],
    ['0,-1,0,0,0,0,0,0,1,0,0', '86400', '0', '0', '0', '0', 'KB'],
    ['2,0,0,0,0,0,0,0,1,0,0', '86400', '81', '10', '864000', '864000', 'KB'],
    ['0,0,14,2,24,10,0,0,0,0,0', '0', '3072', '384', '0', '0', 'KB'],
  ];
  for (const [indices, seconds, kbps, kbPerSecond, totalKb, figure, unit] of cases) {
    const expected = { seconds, kbps, kb_per_second: kbPerSecond, total_kb: totalKb, figure, unit };
    assert.deepEqual(call('quorvex_estimate', { indices }), expected, indices);
    // The same eleven as an array of numbers.
    assert.deepEqual(call('quorvex_estimate', { indices: indices.split(',').map(Number) }), expected, indices);
  }
});

test('index lists the command line refuses are refused with its message', () => {
  const cases = [
    ['0,0,32,0,0,0,0,0,1,0,0', 'resolution 32 is outside 0 to 31'],
    ['0,0,0,0,25,0,0,0,1,0,0', 'frame-rate index 25 is outside 0 to 24 (PAL)'],
    ['0,0,0,0,0,0,0,0,1,0', 'expected 11 comma-separated indices, found 10'],
    ['0,0,0,0,0,0,0,0,1,0,0,0', 'more than 11 comma-separated indices'],
    ['0,0,x,0,0,0,0,0,1,0,0', 'resolution "x" is not a whole number'],
    ['0,0,0,0,0,0,0,0,99999999999,0,0', 'days "99999999999" does not fit a signed 32-bit integer'],
  ];
  for (const [indices, message] of cases) {
    assert.deepEqual(call('quorvex_estimate', { indices }), { error: message }, indices);
  }
  assert.deepEqual(call('quorvex_estimate', { indices: [0, 0, 1.5, 0, 0, 0, 0, 0, 1, 0, 0] }),
    { error: 'resolution "1.5" is not a whole number' });
  assert.match(call('quorvex_estimate', {}).error, /indices/);
  assert.match(JSON.parse(engine.ccall('quorvex_estimate', 'string', ['string'], ['{oops'])).error,
    /^bad request: .*parse error/);
});

test('catalogues in the window order, the resolution names following the standard', () => {
  const c = call('quorvex_catalogues');
  assert.deepEqual(c.standards.map((s) => [s.name, s.highest_fps, s.frame_rates.length]),
    [['PAL', '25', 25], ['NTSC', '30', 30]]);
  assert.equal(c.standards[0].resolutions[0], 'D1(704x576)');
  assert.equal(c.standards[1].resolutions[0], 'D1(704x480)');
  assert.equal(c.standards[1].resolutions[10], '960H(928x480)');
  assert.equal(c.standards[0].resolutions.length, 32);
  assert.deepEqual(c.codecs.map((x) => x.name), ['H264', 'H265']);
  assert.deepEqual(c.qualities.map((q) => q.key), ['Quorvex.Worst', 'Quorvex.Worse', 'Quorvex.General',
    'Quorvex.Good', 'Quorvex.Better', 'Quorvex.Excellent']);
  assert.deepEqual(c.igaps, ['2', '3', '4', '5', '6', '7', '8', '9', '10', '11', '12']);
  assert.deepEqual(c.durations.map((d) => d.highest), ['5', '12', '31', '24', '60']);
});

// The page builds its forms and its plan from plan_fields: each key's bounds and default there
// must be the ones the engine reads plans by, and the canonical plan must hold no other keys.
test('plan_fields: every key with the bounds, defaults and choices the engine reads plans by', () => {
  const fields = call('quorvex_catalogues').plan_fields;
  const example = JSON.parse(call('quorvex_plan_example').plan);
  for (const [object, members] of [['cameras', example.cameras[0]], ['storage', example.storage]]) {
    const ofObject = fields.filter((f) => f.object === object);
    for (const key of Object.keys(members)) assert.ok(ofObject.some((f) => f.key === key), key);
    for (const f of ofObject.filter((g) => g.presence === 'default')) assert.ok(f.key in members, f.key);
  }
  const fps = fields.find((f) => f.key === 'fps');
  assert.deepEqual([fps.least, fps.most, fps.most_by, fps.depends_on], ['1', '30', { PAL: '25', NTSC: '30' }, 'standard']);
  assert.deepEqual(fields.find((f) => f.key === 'raid').choices, ['none', 'raid0', 'raid1', 'raid5', 'raid6', 'raid10']);
  assert.equal(fields.find((f) => f.key === 'resolution').choices.NTSC[10], '960H');
  assert.equal(fields.find((f) => f.key === 'disk_tb').least, '0.001');

  // A plan around one key, written as text so that each value keeps its digits. A key of a
  // timetable's segment sits in the group's one segment (on motion for its share, as that key
  // asks); event_retention_days on a group whose timetable keeps continuous video and events.
  const planWith = (field, literal) => {
    const group = field.family === 'selections'
      ? ['"standard": "NTSC"', '"resolution": "1080P"', '"quality": "Good"', '"fps": 1', '"retention_days": 1']
      : ['"bitrate_kbps": 1000', '"retention_days": 1'];
    const segment = [];
    if (field.key === 'event_percent' && field.object === 'schedule') segment.push('"record": "events"');
    if (field.key === 'record' && literal === '"events"') segment.push('"event_percent": 50');
    if (field.object === 'schedule') group.push('"schedule": [{' + segment.join(', ') + '}]');
    if (field.key === 'event_retention_days') {
      group.push('"schedule": [{"on": "mon-fri"}, {"on": "sat-sun", "record": "events", "event_percent": 20}]');
    }
    const storage = field.object === 'storage' ? ['"disk_tb": 8'] : null;
    const holder = { storage, schedule: segment }[field.object] || group;
    const at = holder.findIndex((m) => m.startsWith('"' + field.key + '"'));
    if (at >= 0) holder.splice(at, 1);
    if (literal !== null) holder.push('"' + field.key + '": ' + literal);
    if (field.object === 'schedule') group[group.length - 1] = '"schedule": [{' + segment.join(', ') + '}]';
    return '{"cameras": [{' + group.join(', ') + '}], "storage": ' + (storage ? '{' + storage.join(', ') + '}' : 'null') + '}';
  };
  const quoted = (field, value) => (field.kind === 'integer' || field.kind === 'thousandths' ? value : JSON.stringify(value));
  for (const field of fields.filter((f) => f.kind === 'integer' && f.list === null && f.most_by === null)) {
    assert.equal(plan(planWith(field, field.most)).error, undefined, field.key);
    assert.match(plan(planWith(field, String(BigInt(field.most) + 1n))).error, new RegExp(field.key + ' \\d+ is above ' + field.most));
    assert.match(plan(planWith(field, String(BigInt(field.least) - 1n))).error, new RegExp(field.key + ' -?\\d+ is below ' + field.least));
  }
  for (const field of fields.filter((f) => f.presence === 'default')) {
    const leftOut = plan(planWith(field, null));
    assert.equal(leftOut.error, undefined, field.key);
    assert.equal(plan(planWith(field, quoted(field, field.default))).canonical, leftOut.canonical, field.key);
  }
  for (const field of fields.filter((f) => f.kind === 'selection' && f.depends_on === null)) {
    for (const choice of field.choices) assert.equal(plan(planWith(field, quoted(field, choice))).error, undefined, choice);
  }
});

test('languages: the shipped files, chosen as Config.ini chooses them, with the desktop fallback', () => {
  const { languages, checked_keys: checked } = call('quorvex_languages');
  const shipped = fs.readdirSync(path.join(__dirname, '../../resources/lang'))
    .filter((f) => f.endsWith('.lang')).map((f) => f.slice(0, -5)).sort();
  assert.deepEqual(languages.map((l) => l.name), shipped);
  for (const l of languages) assert.ok(l.title && l.tags, l.name);

  assert.deepEqual(call('quorvex_set_language', { language: 'Spanish' }),
    { language: 'Spanish', file: '/lang/Spanish.lang' });
  const texts = call('quorvex_translate', { keys: ['Quorvex.Good', 'QuorvexWeb.AddGroup', 'a.b.c', 'NoDot', 'x.'] }).texts;
  assert.deepEqual(texts, { 'Quorvex.Good': 'Buena', 'QuorvexWeb.AddGroup': 'Añadir grupo', 'a.b.c': 'b.c', NoDot: 'NoDot', 'x.': '' });
  assert.equal(call('quorvex_catalogues').qualities[3].text, 'Buena');
  assert.match(call('quorvex_set_language', { language: '../etc/passwd' }).error, /not a shipped language/);
  assert.equal(call('quorvex_set_language', { language: 'English' }).file, '/lang/English.lang');

  // Every page text the site asks for is a key that lang-check checks in every shipped file.
  const site = ['index.html', 'app.js'].map((f) => fs.readFileSync(path.join(siteDir, f), 'utf8')).join('\n');
  const used = new Set(site.match(/Quorvex(?:Web)?\.[A-Za-z]+/g));
  for (const key of used) assert.ok(checked.includes(key), key + ' is not a checked language key');
});

// The figures that every plan with storage has had, without the layout's.
const storageFigures = (f) => Object.fromEntries(['usable_bytes_per_array', 'arrays', 'disks', 'capacity_bytes',
  'days', 'fits'].map((k) => [k, f.storage[k]]));

test('plans against the hand-worked table', () => {
  const tenTerabytes = (storage) => ({ cameras: [{ bitrate_kbps: 1000, retention_days: 1000 }], storage });
  // storage, then usable per array, arrays, disks, capacity
  const cases = [
    ['{"disk_tb": 1, "fill_percent": 100}', '1000000000000', '11', '11', '11000000000000'],
    ['{"disk_tb": 2.5, "raid": "raid0", "disks_per_array": 4}', '9000000000000', '2', '8', '18000000000000'],
    ['{"disk_tb": 4, "raid": "raid1", "disks_per_array": 3, "hot_spares": 1, "fill_percent": 100}',
      '4000000000000', '3', '12', '12000000000000'],
    ['{"disk_tb": 3, "raid": "raid5", "disks_per_array": 5}', '10800000000000', '1', '5', '10800000000000'],
    ['{"disk_tb": 8.123, "raid": "raid6", "fill_percent": 50}', '8123000000000', '2', '8', '16246000000000'],
    ['{"disk_tb": 0.001, "raid": "raid10", "disks_per_array": 6, "hot_spares": 2, "fill_percent": 77}',
      '2310000000', '4676', '37408', '10801560000000'],
  ];
  for (const [storage, usable, arrays, disks, capacity] of cases) {
    const answer = plan(JSON.stringify(tenTerabytes(null)).replace('null', storage));
    assert.equal(answer.error, undefined, storage);
    const f = exactFigures(answer.json);
    assert.equal(f.total.bytes, '10800000000000', storage);
    assert.deepEqual(storageFigures(f), { usable_bytes_per_array: usable, arrays, disks, capacity_bytes: capacity,
      days: null, fits: null }, storage);
    assert.equal(f.storage.needed_bytes, '10800000000000', storage);
    assert.equal(f.storage.arrays_needed, arrays, storage);
  }

  // Arrays installed: 3 x 4 TB in RAID 5 at 90 % is 7.2 TB an array; 10.8 GB a day.
  for (const [retention, bytes, fits] of [[1333, '14396400000000', true], [1334, '14407200000000', false], [null, null, null]]) {
    const camera = { bitrate_kbps: 1000 };
    if (retention) camera.retention_days = retention;
    const f = exactFigures(plan({ cameras: [camera], storage: { disk_tb: 4, raid: 'raid5', arrays: 2 } }).json);
    assert.equal(f.total.bytes, bytes);
    assert.equal(f.storage.days, '1333');
    assert.equal(f.storage.capacity_bytes, '14400000000000');
    assert.equal(f.storage.fits, fits);
  }

  // Schedules, audio, the estimate's bit rate, and the totals.
  const answer = plan(`{"cameras": [
    {"name": "Yard", "bitrate_kbps": 4096, "audio_kbps": 64, "count": 10, "hours_per_day": 12,
     "event_percent": 50, "retention_days": 7},
    {"resolution": "1080P", "codec": "H.265", "quality": "good", "fps": 25, "count": 8, "retention_days": 365}]}`);
  const f = exactFigures(answer.json);
  assert.deepEqual(f.cameras.map((g) => [g.kbps, g.stream_kbps, g.bytes_per_day, g.bytes]),
    [['4096', '4160', '112320000000', '786240000000'], ['2662', '2662', '229996800000', '83948832000000']]);
  assert.deepEqual(f.total, { count: '18', bandwidth_kbps: '62896', bytes_per_day: '342316800000', bytes: '84735072000000' });
  assert.equal(f.storage, null);
  assert.deepEqual(answer.table.total, ['Total', '18', '–', '62.90', '342.32', '–', '84.74']);
  assert.deepEqual(plan(answer.canonical, true).table.total, ['Total', '18', '–', '62.90', '318.81', '–', '77.07']);
});

// Installed arrays where some groups are kept for their own days: those take their space first
// and are judged as a plan with retentions is; the others share what remains, kept equally
// long, and their rows show those days and bytes. Worked by hand: 4,000 kbit/s for 10 cameras
// is 432 GB a day; RAID 6 of 8 x 16 TB at 90 % holds 86.40 TB.
test('groups without retention get what the groups kept for their own days leave', () => {
  const storage = { disk_tb: 16, raid: 'raid6', disks_per_array: 8, arrays: 1 };
  const lobby = { name: 'Lobby', bitrate_kbps: 4000, count: 10 };
  const lines = (answer) => Object.fromEntries(answer.table.storage);
  const cases = [
    // A vault kept a year needs 157.68 TB: 71.28 TB short, nothing remains for the lobby.
    [365, ['Vault', '10', '4000', '40.00', '432.00', '365', '157.68'],
      ['Lobby', '10', '4000', '40.00', '432.00', '0', '0.00'], '157.68',
      { 'Needed': '157.68 TB', 'Arrays needed': '2 (1 more)', 'Used': '182.50 %', 'Short by': '71.28 TB',
        'Days that fit': '0 (nothing remains)', 'Fits': 'no' },
      { needed_bytes: '157680000000000', arrays_needed: '2', days: '0', fits: false }],
    // Kept 30 days it takes 12.96 TB; 73.44 TB remain for 432 GB a day: 170 days, 73.44 TB.
    [30, ['Vault', '10', '4000', '40.00', '432.00', '30', '12.96'],
      ['Lobby', '10', '4000', '40.00', '432.00', '170', '73.44'], '86.40',
      { 'Needed': '12.96 TB', 'Arrays needed': '1', 'Used': '15.00 %', 'Remaining': '73.44 TB',
        'Days that fit': '170', 'Fits': 'yes' },
      { needed_bytes: '12960000000000', arrays_needed: '1', days: '170', fits: true }],
  ];
  for (const [days, vaultRow, lobbyRow, total, shown, figures] of cases) {
    const vault = { name: 'Vault', bitrate_kbps: 4000, count: 10, retention_days: days };
    const answer = plan({ cameras: [vault, lobby], storage });
    assert.equal(answer.error, undefined);
    assert.deepEqual(answer.table.rows, [vaultRow, lobbyRow], String(days));
    assert.deepEqual(answer.table.total, ['Total', '20', '–', '80.00', '864.00', '–', total], String(days));
    const shownLines = lines(answer);
    for (const [label, value] of Object.entries(shown)) assert.equal(shownLines[label], value, label);
    const f = exactFigures(answer.json);
    assert.deepEqual({ needed_bytes: f.storage.needed_bytes, arrays_needed: f.storage.arrays_needed,
      days: f.storage.days, fits: f.storage.fits }, figures, String(days));
    // What the plan did not ask stays empty: the lobby's days and bytes, and the site's bytes.
    assert.deepEqual([f.cameras[1].retention_days, f.cameras[1].bytes, f.total.bytes], [null, null, null]);
    assert.match(answer.csv, /\r\nLobby,10,4000,4000,40000,432000000000,,\r\nTotal,20,,,80000,864000000000,,\r\n/);
  }
  // Both kept a year, or neither kept: every group alike, as before.
  const both = plan({ cameras: [{ ...lobby, retention_days: 365 }, { ...lobby, retention_days: 365 }], storage });
  assert.deepEqual([lines(both)['Days that fit'], lines(both)['Short by']], ['100', '228.96 TB']);
  const neither = plan({ cameras: [lobby, lobby], storage });
  assert.deepEqual([lines(neither)['Days that fit'], lines(neither)['Needed']], ['100', '–']);
  assert.deepEqual(neither.table.rows[0].slice(5), ['100', '43.20']);
});

test('a plan past 2^53 and the largest accepted plan stay exact to the digit', () => {
  // 997 cameras of 99,999 + 1 kbit/s, 23 hours a day, 97 % of them, kept 3,649 days.
  const big = plan({ cameras: [{ name: 'Big', bitrate_kbps: 99999, audio_kbps: 1, count: 997,
    hours_per_day: 23, event_percent: 97, retention_days: 3649 }] });
  const bytes = '3652423309350000000';
  assert.ok(BigInt(Math.round(Number(bytes))) !== BigInt(bytes), 'the total must not fit a double');
  assert.equal(exactFigures(big.json).total.bytes, bytes);
  assert.equal(big.groups[0].bytes, bytes);
  assert.equal(big.groups[0].bytes_per_day, '1000938150000000');
  assert.match(big.csv, new RegExp(',' + bytes + '\r\n$'));
  assert.equal(big.table.total[6], '3652423.31');

  // A thousand groups at every maximum on the smallest array there is.
  const maxGroup = '{"bitrate_kbps": 100000, "audio_kbps": 1024, "count": 100000, "hours_per_day": 24, ' +
    '"event_percent": 100, "retention_days": 3650}';
  const largest = plan('{"cameras": [' + Array(1000).fill(maxGroup).join(',') +
    '], "storage": {"disk_tb": 0.001, "hot_spares": 16, "fill_percent": 50}}');
  assert.equal(largest.error, undefined);
  const f = exactFigures(largest.json);
  assert.equal(f.total.count, '100000000');
  assert.equal(f.total.bandwidth_kbps, '10102400000000');
  assert.equal(f.total.bytes, '398236608000000000000000');
  assert.deepEqual(storageFigures(f), { usable_bytes_per_array: '500000000', arrays: '796473216000000',
    disks: '13540044672000000', capacity_bytes: '398236608000000000000000', days: null, fits: null });
  assert.equal(f.storage.raw_bytes, '13540044672000000000000000');  // every disk is 10^9 bytes
  assert.equal(largest.groups.length, 1000);
});

test('refusals carry the command line message; the canonical plan reads back to itself', () => {
  const refusals = [
    ['{"cameras": [{"name": "Gate", "resolution": "1080P", "quality": "Good", "fps": 31, "retention_days": 3}]}',
      /^cameras\[0\] "Gate": fps 31 is above 25 for PAL$/],
    ['{"cameras": [{"bitrate_kbps": 1000, "retension_days": 3}]}', /^cameras\[0\]: unknown key "retension_days"/],
    ['{"cameras": [\n  {"bitrate_kbps": 1000,}]}', /^malformed JSON at line 2, column \d+/],
    ['{"cameras": []}', /camera/],
    ['{"cameras": [{"bitrate_kbps": 1000, "retention_days": 2.0}]}', /retention_days/],
    ['{"cameras": [{"bitrate_kbps": 1000, "retention_days": 2}], "storage": {"disk_tb": 8.1234}}', /^storage: .*disk_tb/],
  ];
  for (const [text, message] of refusals) {
    const answer = plan(text);
    assert.deepEqual(Object.keys(answer), ['error'], text);
    assert.match(answer.error, message);
    assert.doesNotMatch(answer.error, /quorvex-cli/);
  }

  const example = call('quorvex_plan_example').plan;
  const first = plan(example);
  assert.equal(first.canonical, example);
  assert.equal(plan(first.canonical).canonical, first.canonical);
  // The page reads the canonical plan back into its fields: every default written out, lists
  // as lists, names as the catalogue writes them, a width left out left out (each level's least).
  const storageOf = (storage) => JSON.parse(plan('{"cameras": [{"bitrate_kbps": 5, "retention_days": 1}], ' +
    '"storage": ' + storage + '}').canonical).storage;
  assert.deepEqual(JSON.parse(first.canonical).storage, { disk_tb: 8, raid: 'raid6', disks_per_array: 8, hot_spares: 0,
    global_spares: 0, fill_percent: 90 });
  assert.deepEqual(storageOf('{"disk_tb": [8, 12.5], "raid": ["RAID5", "raid6"], "global_spares": 2}'),
    { disk_tb: [8, 12.5], raid: ['raid5', 'raid6'], hot_spares: 0, global_spares: 2, fill_percent: 90 });
  assert.match(plan('{"cameras": [{"bitrate_kbps": 5, "retention_days": 1}], "storage": {"disk_tb": 8.120}}')
    .canonical, /"disk_tb": 8\.12,/);
});

test('layouts compared: the best first in every form, the CSV with its second table', () => {
  // 10.8 TB on 4 and 6 TB disks, RAID 5 and 6 of 4 and 6 disks, filled whole, worked by hand:
  // RAID 5 of 4 x 4 TB holds 12 TB in 4 disks, 16 TB raw; RAID 6 of 4 x 4 TB needs 2 arrays.
  const answer = plan({ cameras: [{ bitrate_kbps: 1000, retention_days: 1000 }],
    storage: { disk_tb: [4, 6], raid: ['raid5', 'raid6'], disks_per_array: [4, 6], fill_percent: 100 } });
  assert.equal(answer.error, undefined);
  const f = exactFigures(answer.json);
  assert.equal(f.layouts.length, 8);
  assert.deepEqual(f.layouts[0], { raid: 'raid5', disk_bytes: '4000000000000', disks_per_array: '4', arrays: '1',
    disks: '4', raw_bytes: '16000000000000', capacity_bytes: '12000000000000' });
  assert.deepEqual(f.layouts.map((l) => l.disks), ['4', '4', '4', '6', '6', '6', '6', '8']);
  assert.equal(f.storage.raid, 'raid5');
  assert.equal(f.storage.raw_bytes, '16000000000000');

  const layouts = answer.table.layouts;
  assert.deepEqual(layouts.headers, ['', 'RAID', 'Disk', 'Per array', 'Arrays', 'Disks', 'Raw TB', 'Capacity TB']);
  assert.deepEqual(layouts.rows[0], ['*', 'RAID 5', '4 TB', '4', '1', '4', '16.00', '12.00']);
  assert.deepEqual(layouts.rows[7], ['', 'RAID 6', '4 TB', '4', '2', '8', '32.00', '16.00']);
  assert.equal(layouts.more, '0');
  assert.ok(answer.table.storage.some(([label, value]) => label === 'Used' && value === '90.00 %'));

  const [groups, second] = answer.csv.split('\r\n\r\n');
  assert.equal(groups.split('\r\n').length, 3);  // the header, the group and the total
  const rows = second.split('\r\n');
  assert.equal(rows.pop(), '');
  assert.equal(rows.length, 9);
  assert.equal(rows[1], 'raid5,4000000000000,4,3,0,0,100,12000000000000,1,4,16000000000000,12000000000000,' +
    '10800000000000,1,,');

  // One layout has no comparison table.
  const one = plan({ cameras: [{ bitrate_kbps: 1000, retention_days: 1000 }], storage: { disk_tb: 4 } });
  assert.deepEqual(one.table.layouts.rows, []);
  assert.equal(exactFigures(one.json).layouts.length, 1);
});

test('a plan answer gives the parts asked for, each as the whole answer gives it', () => {
  const example = call('quorvex_plan_example').plan;
  const whole = call('quorvex_plan', { plan: example });
  const names = ['table', 'text', 'json', 'csv', 'canonical', 'groups'];
  assert.deepEqual(Object.keys(whole), names);
  // parts asked for, then the members of the answer in the answer's order
  const cases = names.map((name) => [[name], [name]]).concat([
    [['groups', 'table', 'canonical'], ['table', 'canonical', 'groups']],
    [['csv', 'csv'], ['csv']],
    [[], []],
  ]);
  for (const [parts, members] of cases) {
    const answer = call('quorvex_plan', { plan: example, parts });
    assert.deepEqual(Object.keys(answer), members, parts.join());
    for (const member of members) assert.deepEqual(answer[member], whole[member], member);
  }
  // The units still choose the table's sizes when the table is asked for alone.
  assert.deepEqual(call('quorvex_plan', { plan: example, binary: true, parts: ['table'] }).table,
    call('quorvex_plan', { plan: example, binary: true }).table);

  const refusals = [
    [['table', 'tabel'], /^"tabel" is not a part of a plan's answer: table, text, json, csv, canonical, groups$/],
    [['Table'], /^"Table" is not a part/],
    [[3], /^3 is not a part/],
    ['table', /^"parts" must be a list of part names: table, text/],
  ];
  for (const [parts, message] of refusals) {
    const answer = call('quorvex_plan', { plan: example, parts });
    assert.deepEqual(Object.keys(answer), ['error'], JSON.stringify(parts));
    assert.match(answer.error, message);
  }
  // A plan refused is refused whatever parts are asked for.
  assert.match(call('quorvex_plan', { plan: '{"cameras": []}', parts: ['csv'] }).error, /camera/);
});

test('a long text in an answer keeps every character, whatever falls at the edges of its slices', () => {
  // Names of 1- to 4-byte characters, quotes and backslashes: a canonical plan of some hundred
  // kilobytes, escaped in slices of 64 KiB, with a character cut by at least one slice's edge.
  const chars = ['a', 'é', '监', '📷', '"', '\\', '/'];
  const names = Array.from({ length: 2000 }, (_, i) =>
    Array.from({ length: 40 }, (_, j) => chars[(i * 7 + j * 3 + (i >> 3)) % chars.length]).join('') + i);
  const text = JSON.stringify({ cameras: names.map((name) => ({ name, bitrate_kbps: 1000, retention_days: 1 })) });
  const answer = call('quorvex_plan', { plan: text, parts: ['canonical'] });
  assert.equal(answer.error, undefined);
  const bytes = Buffer.from(answer.canonical);
  assert.ok([1, 2, 3, 4].some((k) => (bytes[k * 65536] & 0xC0) === 0x80), 'no character at a slice edge');
  assert.deepEqual(JSON.parse(answer.canonical).cameras.map((c) => c.name), names);
});

// The page shows the table's words in its language from their keys alone: every key the table
// gives (its headings, the total, each storage line's label and the words of its value, the
// comparison's headings and levels) is one the page's languages are checked to have.
test('every word of a plan\'s table comes with a language key the page translates', () => {
  const checked = new Set(call('quorvex_languages').checked_keys);
  const keysOf = (shown) => (shown === null || typeof shown !== 'object' ? []
    : [shown.key].concat(...shown.args.map(keysOf)));
  const cases = [
    // storage, the words looked for among the values
    [{ disk_tb: 4, raid: 'raid5', arrays: 1 }, ['QuorvexWeb.LeastFor', 'QuorvexWeb.MoreArrays', 'QuorvexWeb.No']],
    [{ disk_tb: [4, 8], raid: ['none', 'raid6'], disks_per_array: 6 }, ['QuorvexWeb.NoRaid', 'QuorvexWeb.HoldingData']],
  ];
  for (const [storage, expected] of cases) {
    const answer = plan({ cameras: [{ bitrate_kbps: 1000, retention_days: 1000 }], storage });
    assert.equal(answer.error, undefined);
    const table = answer.table;
    const keys = [table.total_key].concat(...table.header_words.map(keysOf), ...table.layouts.header_words.map(keysOf),
      ...table.layouts.raid_words.map(keysOf));
    const valueKeys = [];
    for (const [label, value, labelKey, words] of table.storage) {
      assert.ok(labelKey, label);
      keys.push(labelKey);
      valueKeys.push(...keysOf(words));
      // A value without words is shown as the command line prints it: a figure or a unit.
      if (words === null) assert.doesNotMatch(value, /[a-z]{3}/, label);
    }
    for (const key of expected) assert.ok(valueKeys.includes(key), key);
    for (const key of keys.concat(valueKeys)) assert.ok(checked.has(key), key);
    assert.equal(table.layouts.raid_words.length, table.layouts.rows.length);
  }
});
