// The Quorvex page: the calculator and the site planner on top of the WebAssembly engine.
//
// Every figure comes from the engine as decimal text and is shown as it comes; the page never
// turns a total into a JavaScript number. A plan is always handed to the engine as JSON text
// built from the fields as typed, so that the engine refuses and prints exactly as
// `quorvex-cli plan` does.
'use strict';

(function () {
  // Local storage keys of our own.
  const STORE = {
    plan: 'quorvex.web.plan',
    language: 'quorvex.web.language',
    units: 'quorvex.web.units',
  };
  // Groups shown at once: a plan of thousands of groups is edited page by page.
  const GROUPS_PER_PAGE = 50;
  const GROUP_NUMBER_KEYS = ['count', 'bitrate_kbps', 'fps', 'igap', 'hours_per_day',
    'event_percent', 'audio_kbps', 'retention_days'];
  const GROUP_KEYS = ['name', 'count', 'standard', 'codec', 'resolution', 'quality', 'fps', 'igap',
    'bitrate_kbps', 'hours_per_day', 'event_percent', 'audio_kbps', 'retention_days'];
  const STORAGE_KEYS = ['disk_tb', 'raid', 'disks_per_array', 'hot_spares', 'global_spares', 'fill_percent', 'arrays'];
  // Fields that take several values to compare, written "8, 12, 16".
  const LIST_KEYS = ['disk_tb', 'disks_per_array'];
  const RAID_LEVELS = ['none', 'raid0', 'raid1', 'raid5', 'raid6', 'raid10'];
  // The parts of the engine's answer the page shows: the figures and the plan kept, and on an
  // import the fields as well. Each is tens of megabytes for the largest plan, so the CSV is
  // asked for only when exported.
  const SHOWN_PARTS = ['table', 'groups', 'canonical'];
  const IMPORT_PARTS = SHOWN_PARTS.concat('form');

  let engine = null;
  let catalogues = null;
  let texts = {};
  const state = {
    groups: [],
    storage: emptyStorage(),
    binary: false,
    page: 0,
    result: null, // the engine's answer for the current plan, when it accepted it
  };
  // What the last export produced, for whoever needs the text rather than the download.
  const page = { lastExport: null, ready: false };
  window.quorvexPage = page;

  const $ = (id) => document.getElementById(id);

  // ---- The engine ------------------------------------------------------------------------

  // The request goes through the engine's heap, not its stack: a plan of thousands of groups
  // is megabytes of text.
  function call(name, request) {
    return callEngine(engine, name, request);
  }

  // Self-contained: the plan worker below runs it from its own source text.
  function callEngine(module, name, request) {
    const json = JSON.stringify(request || {});
    const size = module.lengthBytesUTF8(json) + 1;
    const pointer = module._malloc(size);
    try {
      module.stringToUTF8(json, pointer, size);
      // Safe to parse: the engine writes every figure as a string.
      return JSON.parse(module.UTF8ToString(module['_' + name](pointer)));
    } finally {
      module._free(pointer);
    }
  }

  // A plan of thousands of groups takes the engine seconds to read. It is read by a second copy
  // of the engine in a worker, made from a Blob of the engine's own code because a page opened
  // from a file may not load a worker script from a file; the page meanwhile stays usable.
  // Where a worker cannot be made, the page reads the plan itself.
  let planWorker;
  const workerCalls = new Map();
  function workerMain() {
    const ready = QuorvexEngine();
    self.onmessage = (event) => {
      const { id, language, request } = event.data;
      ready.then((module) => {
        callEngine(module, 'quorvex_set_language', { language });
        self.postMessage({ id, answer: callEngine(module, 'quorvex_plan', request) });
      });
    };
  }
  function readPlan(request) {
    if (planWorker === undefined) {
      planWorker = null;
      try {
        const source = 'var _scriptDir;\nvar QuorvexEngine = ' + QuorvexEngine.toString() + ';\n' +
          callEngine.toString() + '\n(' + workerMain.toString() + ')();\n';
        const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
        planWorker = new Worker(url);
        URL.revokeObjectURL(url);
        planWorker.onmessage = (event) => {
          const resolve = workerCalls.get(event.data.id);
          workerCalls.delete(event.data.id);
          if (resolve) resolve(event.data.answer);
        };
        // A worker that fails to start leaves its calls to the page.
        planWorker.onerror = (event) => {
          event.preventDefault();
          planWorker = null;
          for (const [id, resolve] of workerCalls) resolve(call('quorvex_plan', workerCalls.requests[id]));
          workerCalls.clear();
        };
        workerCalls.requests = {};
      } catch (e) {
        planWorker = null;
      }
    }
    if (!planWorker) return Promise.resolve(call('quorvex_plan', request));
    const id = (readPlan.next = (readPlan.next || 0) + 1);
    workerCalls.requests[id] = request;
    return new Promise((resolve) => {
      workerCalls.set(id, (answer) => { delete workerCalls.requests[id]; resolve(answer); });
      planWorker.postMessage({ id, language: $('language').value, request });
    });
  }

  // ---- Storage that may be missing or full ------------------------------------------------

  function load(key) {
    try { return window.localStorage.getItem(key); } catch (e) { return null; }
  }
  function save(key, value) {
    try {
      if (value === null) window.localStorage.removeItem(key);
      else window.localStorage.setItem(key, value);
    } catch (e) { /* private mode or full: the page works without it */ }
  }

  // ---- Languages ---------------------------------------------------------------------------

  function tagsOf(language) {
    return language.tags.split(',').map((t) => t.trim().toLowerCase()).filter((t) => t);
  }

  // The first of the browser's languages that one of ours serves: "pt-BR" is served by "pt",
  // "zh-Hans-CN" by "zh-Hans"; otherwise English.
  function browserLanguage(languages) {
    const wanted = (navigator.languages && navigator.languages.length)
      ? navigator.languages : [navigator.language || 'en'];
    for (const raw of wanted) {
      const tag = String(raw).toLowerCase();
      for (const language of languages) {
        if (tagsOf(language).some((t) => tag === t || tag.startsWith(t + '-'))) return language.name;
      }
    }
    return 'English';
  }

  // The texts of the markup itself, which the page shows from the start.
  function markupKeys() {
    const keys = new Set(['QuorvexWeb.LanguageTags']);
    document.querySelectorAll('[data-key]').forEach((el) => keys.add(el.dataset.key));
    return keys;
  }

  // The texts only the planner's rows, messages and results need.
  function laterKeys() {
    const shown = markupKeys();
    const keys = new Set();
    $('group-template').content.querySelectorAll('[data-key]').forEach((el) => keys.add(el.dataset.key));
    for (const key of EXTRA_KEYS) keys.add(key);
    for (const key of Object.values(LIBRARY_TEXTS).concat(Object.values(LAYOUT_HEADINGS))) keys.add(key);
    return Array.from(keys).filter((key) => !shown.has(key));
  }
  // Texts the script writes itself rather than the markup, besides the plan library's words below.
  const EXTRA_KEYS = ['QuorvexWeb.Showing', 'QuorvexWeb.Previous', 'QuorvexWeb.Next',
    'QuorvexWeb.PerDay', 'QuorvexWeb.Refused', 'QuorvexWeb.Empty', 'QuorvexWeb.NoStorage',
    'QuorvexWeb.FromSelections', 'QuorvexWeb.OwnBitrate', 'QuorvexWeb.Name',
    'QuorvexWeb.HoursPerDay', 'QuorvexWeb.EventPercent', 'QuorvexWeb.AudioKbps',
    'QuorvexWeb.RetentionDays', 'QuorvexWeb.BitrateKbps', 'QuorvexWeb.DiskTb', 'QuorvexWeb.Raid',
    'QuorvexWeb.DisksPerArray', 'QuorvexWeb.HotSpares', 'QuorvexWeb.FillPercent', 'QuorvexWeb.Arrays',
    'QuorvexWeb.LanguageTags', 'Quorvex.Worst', 'Quorvex.Worse', 'Quorvex.General', 'Quorvex.Good',
    'Quorvex.Better', 'Quorvex.Excellent', 'QuorvexWeb.GlobalSpares', 'QuorvexWeb.AndMore',
    'QuorvexWeb.PerArray', 'QuorvexWeb.HoldingData', 'QuorvexWeb.LeastFor', 'QuorvexWeb.Layouts',
    'QuorvexWeb.LayoutsNote', 'QuorvexWeb.NothingRemains'];

  // The plan library writes its table's headings and storage lines in English; the page shows
  // the ones it knows in the chosen language and any other as it comes.
  const LIBRARY_TEXTS = {
    'Group': 'QuorvexWeb.Group', 'Cameras': 'QuorvexWeb.Cameras', 'Days': 'QuorvexWeb.ColDays',
    'Total': 'QuorvexWeb.Total', 'Usable per array': 'QuorvexWeb.LineUsable',
    'Arrays': 'QuorvexWeb.LineArrays', 'Disks': 'QuorvexWeb.LineDisks',
    'Capacity': 'QuorvexWeb.LineCapacity', 'Days that fit': 'QuorvexWeb.LineDaysThatFit',
    'Fits': 'QuorvexWeb.LineFits', 'Arrays needed': 'QuorvexWeb.LineArraysNeeded',
    'Disks needed': 'QuorvexWeb.LineDisksNeeded', 'yes': 'QuorvexWeb.Yes', 'no': 'QuorvexWeb.No',
    'RAID level': 'QuorvexWeb.LineRaid', 'Disks per array': 'QuorvexWeb.LineDisksPerArray',
    'Disk size': 'QuorvexWeb.LineDiskSize', 'Hot spares': 'QuorvexWeb.LineHotSpares',
    'Global spares': 'QuorvexWeb.LineGlobalSpares', 'Fill': 'QuorvexWeb.LineFill', 'Needed': 'QuorvexWeb.LineNeeded',
    'Raw space': 'QuorvexWeb.LineRaw', 'Used': 'QuorvexWeb.LineUsed', 'Remaining': 'QuorvexWeb.LineRemaining',
    'Short by': 'QuorvexWeb.LineShortBy', 'no RAID': 'QuorvexWeb.NoRaid',
  };
  // The comparison's column headings have words of their own: "Arrays", "Disks" and "Capacity"
  // are also storage lines, which some languages word otherwise than a short heading.
  const LAYOUT_HEADINGS = {
    'RAID': 'QuorvexWeb.ColRaid', 'Disk': 'QuorvexWeb.ColDisk', 'Per array': 'QuorvexWeb.ColPerArray',
    'Arrays': 'QuorvexWeb.ColArrays', 'Disks': 'QuorvexWeb.ColDisks', 'Raw': 'QuorvexWeb.ColRaw',
    'Capacity': 'QuorvexWeb.ColCapacity',
  };
  // Values of the storage lines that hold words: "0 per array", "8, 6 holding data",
  // "4 (the least for RAID 6), 2 holding data", "3 (1 more)", "0 (nothing remains)".
  const LIBRARY_VALUES = [
    [/^(\d+) per array$/, (m) => m[1] + ' ' + text('QuorvexWeb.PerArray')],
    [/^(\d+)(?: \(the least for (.+)\))?, (\d+) holding data$/, (m) => m[1] +
      (m[2] ? ' (' + text('QuorvexWeb.LeastFor') + ' ' + libraryText(m[2]) + ')' : '') + ', ' + m[3] + ' ' +
      text('QuorvexWeb.HoldingData')],
    [/^(\d+) \((\d+) more\)$/, (m) => m[1] + ' (+' + m[2] + ')'],
    [/^0 \(nothing remains\)$/, () => '0 (' + text('QuorvexWeb.NothingRemains') + ')'],
  ];
  function libraryText(english) {
    if (Object.prototype.hasOwnProperty.call(LIBRARY_TEXTS, english)) return text(LIBRARY_TEXTS[english]);
    for (const [pattern, shown] of LIBRARY_VALUES) {
      const m = pattern.exec(english);
      if (m) return shown(m);
    }
    return english;
  }
  // A heading of the comparison, some with their unit: "Raw TB", "Capacity TiB".
  function layoutHeading(english) {
    const unit = /^(.+) (TB|TiB)$/.exec(english);
    const name = unit ? unit[1] : english;
    const shown = Object.prototype.hasOwnProperty.call(LAYOUT_HEADINGS, name) ? text(LAYOUT_HEADINGS[name]) : name;
    return unit ? shown + ' ' + unit[2] : shown;
  }

  function text(key) {
    return Object.prototype.hasOwnProperty.call(texts, key) ? texts[key] : key.slice(key.indexOf('.') + 1);
  }

  function applyTexts(root) {
    root.querySelectorAll('[data-key]').forEach((el) => { el.textContent = text(el.dataset.key); });
  }

  // `all` false leaves the texts of laterKeys() to translateLater(), so that the calculator's
  // first figure does not wait for texts that are not on the screen yet.
  function setLanguage(name, all = true) {
    const answer = call('quorvex_set_language', { language: name });
    if (answer.error) return false;
    const keys = Array.from(markupKeys());
    texts = call('quorvex_translate', { keys: all ? keys.concat(laterKeys()) : keys }).texts;
    const tags = tagsOf({ tags: text('QuorvexWeb.LanguageTags') });
    document.documentElement.lang = tags.length ? tags[0] : 'en';
    applyTexts(document);
    document.title = text('Quorvex.Title');
    $('language').value = name;
    catalogues = call('quorvex_catalogues');
    fillQualityLists();
    save(STORE.language, name);
    return true;
  }

  // The texts setLanguage(name, false) left out, once the first figure shows.
  function translateLater() {
    Object.assign(texts, call('quorvex_translate', { keys: laterKeys() }).texts);
  }

  // ---- Lists -------------------------------------------------------------------------------

  function fillSelect(select, items) {
    // items: [value, text] pairs, in catalogue order.
    const fragment = document.createDocumentFragment();
    for (const [value, label] of items) {
      const option = document.createElement('option');
      option.value = value;
      option.textContent = label;
      fragment.appendChild(option);
    }
    select.replaceChildren(fragment);
  }

  function counting(highest) {
    const items = [];
    for (let i = 0; i <= highest; i++) items.push([String(i), String(i)]);
    return items;
  }

  function standardByName(name) {
    return catalogues.standards.find((s) => s.name === name) || null;
  }

  function shortName(full) {
    const bracket = full.indexOf('(');
    return bracket < 0 ? full : full.slice(0, bracket);
  }

  // ---- The calculator ----------------------------------------------------------------------

  const CALC_LISTS = ['standard', 'codec', 'resolution', 'quality', 'fps', 'igap', 'years', 'months',
    'days', 'hours', 'minutes'];

  function fillCalculator() {
    // The standard first: the resolution names and the frame rates follow it.
    fillSelect($('calc-standard'), catalogues.standards.map((s) => [s.index, s.name]));
    fillSelect($('calc-codec'), catalogues.codecs.map((c) => [c.index, c.name]));
    fillStandardLists();
    fillSelect($('calc-igap'), catalogues.igaps.map((g, i) => [String(i), g]));
    ['years', 'months', 'days', 'hours', 'minutes'].forEach((unit, i) => {
      fillSelect($('calc-' + unit), counting(Number(catalogues.durations[i].highest)));
    });
    fillQualityLists();
  }

  // As the desktop does on a new standard: both lists refilled, both back at their first entry.
  function fillStandardLists() {
    const standard = catalogues.standards[Number($('calc-standard').value)];
    fillSelect($('calc-resolution'), standard.resolutions.map((r, i) => [String(i), r]));
    fillSelect($('calc-fps'), standard.frame_rates.map((f, i) => [String(i), f]));
  }

  function fillQualityLists() {
    const calcQuality = $('calc-quality');
    const chosen = calcQuality.value || '0';
    fillSelect(calcQuality, catalogues.qualities.map((q) => [q.index, q.text]));
    calcQuality.value = chosen;
    document.querySelectorAll('#groups select[data-f="quality"]').forEach((select) => {
      const value = select.value;
      fillSelect(select, qualityItems());
      select.value = value;
    });
  }

  function qualityItems() {
    return catalogues.qualities.map((q) => [q.key.slice(q.key.indexOf('.') + 1), q.text]);
  }

  function calculate() {
    const indices = CALC_LISTS.map((name) => $('calc-' + name).value).join(',');
    const answer = call('quorvex_estimate', { indices });
    const error = $('calc-error');
    if (answer.error) {
      $('calc-figure').textContent = '';
      $('calc-unit').textContent = '';
      error.textContent = answer.error;
      error.hidden = false;
      return;
    }
    error.hidden = true;
    $('calc-figure').textContent = answer.figure;
    $('calc-unit').textContent = answer.unit;
  }

  // ---- The plan as the fields hold it --------------------------------------------------------

  function emptyStorage() {
    return { use: false, disk_tb: '', raid: ['none'], disks_per_array: '', hot_spares: '', global_spares: '',
      fill_percent: '', arrays: '' };
  }

  function newGroup() {
    return {
      name: '', count: '1', source: 'selections', standard: 'PAL', codec: 'H264', resolution: 'D1',
      quality: 'Worst', fps: '1', igap: '2', bitrate_kbps: '', hours_per_day: '24',
      event_percent: '100', audio_kbps: '0', retention_days: '30',
    };
  }

  // A field's text goes into the plan as written: a number stays a number literal (never read
  // into a double), anything else becomes a string that the engine refuses with its message.
  function literal(value) {
    const v = value.trim();
    return /^-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?$/.test(v) ? v : JSON.stringify(v);
  }

  function groupJson(g) {
    const parts = [];
    const put = (key, json) => parts.push(JSON.stringify(key) + ': ' + json);
    if (g.name !== '') put('name', JSON.stringify(g.name));
    if (g.source === 'bitrate') {
      if (g.bitrate_kbps.trim() !== '') put('bitrate_kbps', literal(g.bitrate_kbps));
    } else {
      for (const key of ['standard', 'codec', 'resolution', 'quality']) put(key, JSON.stringify(g[key]));
      for (const key of ['fps', 'igap']) if (g[key].trim() !== '') put(key, literal(g[key]));
    }
    for (const key of ['count', 'hours_per_day', 'event_percent', 'audio_kbps', 'retention_days']) {
      if (g[key].trim() !== '') put(key, literal(g[key]));
    }
    return '{' + parts.join(', ') + '}';
  }

  // "8, 12, 16" (or "8 12 16", or "8; 12") is a list; "12,5" stays one value, which the engine
  // refuses as no number rather than taking it for 12 and 5.
  function listLiteral(value) {
    const items = value.trim().split(/\s*;\s*|,\s+|\s+/).filter((v) => v !== '');
    return items.length > 1 ? '[' + items.map(literal).join(', ') + ']' : literal(value);
  }

  function storageJson(s) {
    if (!s.use) return 'null';
    const parts = [];
    for (const key of STORAGE_KEYS) {
      if (key === 'raid') {
        if (s.raid.length === 1) parts.push('"raid": ' + JSON.stringify(s.raid[0]));
        else if (s.raid.length > 1) parts.push('"raid": ' + JSON.stringify(s.raid));
      } else if (s[key].trim() !== '') {
        parts.push(JSON.stringify(key) + ': ' + (LIST_KEYS.includes(key) ? listLiteral(s[key]) : literal(s[key])));
      }
    }
    return '{' + parts.join(', ') + '}';
  }

  function planText() {
    return '{"cameras": [\n' + state.groups.map(groupJson).join(',\n') + '\n], "storage": ' +
      storageJson(state.storage) + '}\n';
  }

  // The engine's reading of a plan back into fields.
  function fromForm(form) {
    const groups = form.cameras.map((c) => {
      const g = newGroup();
      for (const key of GROUP_KEYS) g[key] = c[key] === null || c[key] === undefined ? '' : c[key];
      g.source = c.bitrate_kbps !== null && c.bitrate_kbps !== undefined ? 'bitrate' : 'selections';
      if (g.source === 'bitrate') {
        const d = newGroup();
        for (const key of ['standard', 'codec', 'resolution', 'quality', 'fps', 'igap']) g[key] = d[key];
      }
      return g;
    });
    const storage = emptyStorage();
    if (form.storage) {
      storage.use = true;
      for (const key of STORAGE_KEYS) {
        const value = form.storage[key];
        if (key === 'raid') storage.raid = Array.isArray(value) ? value : [value];
        else storage[key] = value === null || value === undefined ? '' : Array.isArray(value) ? value.join(', ') : value;
      }
    }
    return { groups, storage };
  }

  // ---- Rendering the groups ------------------------------------------------------------------

  function pageCount() {
    return Math.max(1, Math.ceil(state.groups.length / GROUPS_PER_PAGE));
  }

  function visibleRange() {
    const first = state.page * GROUPS_PER_PAGE;
    return [first, Math.min(state.groups.length, first + GROUPS_PER_PAGE)];
  }

  function renderGroups() {
    if (state.page >= pageCount()) state.page = pageCount() - 1;
    const [first, last] = visibleRange();
    const template = $('group-template').content.firstElementChild;
    const fragment = document.createDocumentFragment();
    for (let i = first; i < last; i++) {
      const li = template.cloneNode(true);
      li.dataset.index = String(i);
      applyTexts(li);
      li.querySelectorAll('label[data-f]').forEach((label) => { label.htmlFor = 'g' + i + '-' + label.dataset.f; });
      li.querySelectorAll('input[data-f], select[data-f]').forEach((el) => { el.id = 'g' + i + '-' + el.dataset.f; });
      li.querySelectorAll('button[data-action]').forEach((b) => {
        b.setAttribute('aria-label', b.textContent + ': ' + text('QuorvexWeb.Group') + ' ' + (i + 1));
      });
      fillGroupLists(li, state.groups[i]);
      showGroup(li, state.groups[i], i);
      fragment.appendChild(li);
    }
    $('groups').replaceChildren(fragment);
    renderPagers();
  }

  function fillGroupLists(li, g) {
    const sel = (f) => li.querySelector('select[data-f="' + f + '"]');
    fillSelect(sel('standard'), catalogues.standards.map((s) => [s.name, s.name]));
    fillSelect(sel('codec'), catalogues.codecs.map((c) => [c.name, c.name]));
    fillSelect(sel('quality'), qualityItems());
    fillSelect(sel('igap'), catalogues.igaps.map((v) => [v, v]));
    fillRowStandardLists(li, g);
  }

  // A row's resolution and frame rate follow its standard but keep their values: a frame rate
  // above the new standard's highest stays, and the engine's refusal flags it.
  function fillRowStandardLists(li, g) {
    const standard = standardByName(g.standard) || catalogues.standards[0];
    const resolutions = standard.resolutions.map((r) => [shortName(r), r]);
    if (!resolutions.some(([v]) => v.toLowerCase() === g.resolution.toLowerCase())) resolutions.push([g.resolution, g.resolution]);
    fillSelect(li.querySelector('select[data-f="resolution"]'), resolutions);
    const rates = standard.frame_rates.map((f) => [f, f]);
    if (!rates.some(([v]) => v === g.fps)) rates.push([g.fps, g.fps]);
    fillSelect(li.querySelector('select[data-f="fps"]'), rates);
  }

  function showGroup(li, g, i) {
    li.querySelector('.group-number').textContent = text('QuorvexWeb.Group') + ' ' + (i + 1) +
      (g.name ? ': ' + g.name : '');
    li.querySelectorAll('input[data-f], select[data-f]').forEach((el) => {
      const f = el.dataset.f;
      el.value = g[f];
      if (el.tagName === 'SELECT' && el.value !== g[f]) {
        // Letter case as imported may differ from the list's: choose the entry it names.
        const match = Array.from(el.options).find((o) => o.value.toLowerCase() === String(g[f]).toLowerCase());
        if (match) el.value = match.value;
      }
    });
    li.classList.toggle('own-bitrate', g.source === 'bitrate');
  }

  function renderPagers() {
    for (const id of ['pager-top', 'pager-bottom']) {
      const pager = $(id);
      pager.replaceChildren();
      if (state.groups.length <= GROUPS_PER_PAGE) continue;
      const [first, last] = visibleRange();
      const previous = document.createElement('button');
      previous.type = 'button';
      previous.textContent = text('QuorvexWeb.Previous');
      previous.disabled = state.page === 0;
      previous.addEventListener('click', () => { state.page--; renderGroups(); renderResults(); });
      const next = document.createElement('button');
      next.type = 'button';
      next.textContent = text('QuorvexWeb.Next');
      next.disabled = state.page >= pageCount() - 1;
      next.addEventListener('click', () => { state.page++; renderGroups(); renderResults(); });
      const span = document.createElement('span');
      span.textContent = text('QuorvexWeb.Showing') + ' ' + (first + 1) + '–' + last + ' / ' + state.groups.length;
      pager.append(previous, span, next);
    }
  }

  function renderStorage() {
    const s = state.storage;
    $('storage-use').checked = s.use;
    for (const key of STORAGE_KEYS) if (key !== 'raid') $('storage-' + key).value = s[key];
    for (const level of RAID_LEVELS) $('storage-raid-' + level).checked = s.raid.includes(level);
    $('storage').classList.toggle('off', !s.use);
  }

  // ---- Computing and showing the plan ----------------------------------------------------------

  // Computed shortly after the last change; the document says when a computation is due or
  // running, so that a script driving the page can wait for the figures instead of guessing.
  let pending = 0;
  // Computations handed to the plan worker and not yet answered.
  let inWorker = 0;
  function settle() {
    if (!pending && !inWorker) delete document.documentElement.dataset.computing;
  }
  function scheduleCompute() {
    if (pending) return;
    // "worker" while the worker computes: the change waits for it and takes no time here.
    document.documentElement.dataset.computing = inWorker ? 'worker' : 'due';
    pending = window.setTimeout(() => {
      pending = 0;
      try {
        compute();
      } finally {
        settle();
      }
    }, 60);
  }

  // The busy sign, shown while any reading in the worker runs (an import, or the computation of
  // a large plan after a change).
  let busyCount = 0;
  function setBusy(on) {
    busyCount = Math.max(0, busyCount + (on ? 1 : -1));
    $('plan-busy').hidden = busyCount === 0;
    if (busyCount) $('planner').setAttribute('aria-busy', 'true');
    else $('planner').removeAttribute('aria-busy');
  }

  function clearFieldErrors() {
    document.querySelectorAll('#planner .field-error').forEach((el) => { el.textContent = ''; });
    document.querySelectorAll('#planner [aria-invalid]').forEach((el) => el.removeAttribute('aria-invalid'));
    $('plan-message').hidden = true;
  }

  // Puts a refusal beside the field it names, or above the plan when it names none.
  function showRefusal(message) {
    let target = null;
    let control = null;
    const group = /^cameras\[(\d+)\]/.exec(message);
    const after = message.slice(message.indexOf(':') + 1);
    // The key named first: messages begin with the key at fault, and may name others after it.
    const named = (keys) => {
      let best = null;
      let at = Infinity;
      for (const k of keys) {
        const m = new RegExp('(^|[^a-z_])' + k + '([^a-z_]|$)').exec(after);
        if (m && m.index < at) [best, at] = [k, m.index];
      }
      return best;
    };
    if (group) {
      const i = Number(group[1]);
      if (i < visibleRange()[0] || i >= visibleRange()[1]) {
        state.page = Math.floor(i / GROUPS_PER_PAGE);
        renderGroups();
      }
      const li = $('groups').querySelector('li[data-index="' + i + '"]');
      if (li) {
        const key = named(GROUP_KEYS);
        target = key ? li.querySelector('[data-e="' + key + '"]') : li.querySelector('.group-error');
        control = key ? li.querySelector('[data-f="' + key + '"]:not(label)') : null;
      }
    } else if (/^storage/.test(message)) {
      const key = named(STORAGE_KEYS);
      if (key) {
        target = $('storage-' + key + '-error');
        control = $('storage-' + key);
      }
    }
    if (control) control.setAttribute('aria-invalid', 'true');
    if (target) {
      target.textContent = message;
    } else {
      $('plan-message').textContent = message;
      $('plan-message').hidden = false;
    }
  }

  // A plan of this many groups takes the engine long enough (about 3 s for 10,000) to freeze the
  // page if computed here, so it is computed in the plan worker while the page stays usable.
  const WORKER_GROUPS = 1000;
  // Each computation or shown import takes a number; an answer for an older one is dropped, so a
  // slow answer never replaces the figures of a later change.
  let computeSerial = 0;

  // While the worker computes, later changes wait for it and are then computed once together,
  // rather than each queueing seconds of work behind it.
  let workerComputing = false;
  let computeAgain = false;

  function compute() {
    const serial = ++computeSerial;
    if (state.groups.length < WORKER_GROUPS) {
      showComputed(call('quorvex_plan', { plan: planText(), binary: state.binary, parts: SHOWN_PARTS }));
      return;
    }
    if (workerComputing) {
      computeAgain = true;
      return;
    }
    workerComputing = true;
    inWorker += 1;
    document.documentElement.dataset.computing = 'worker';
    setBusy(true);
    readPlan({ plan: planText(), binary: state.binary, parts: SHOWN_PARTS }).then((answer) => {
      workerComputing = false;
      inWorker -= 1;
      setBusy(false);
      if (computeAgain) {
        computeAgain = false;
        compute();
      } else if (serial === computeSerial) {
        showComputed(answer);
      }
      settle();
    });
  }

  function showComputed(answer) {
    clearFieldErrors();
    if (answer.error) {
      state.result = null;
      showRefusal(state.groups.length ? answer.error : text('QuorvexWeb.Empty'));
    } else {
      state.result = answer;
      save(STORE.plan, answer.canonical);
    }
    if (!state.groups.length) save(STORE.plan, null);
    for (const id of ['plan-export-json', 'plan-export-csv', 'plan-print']) $(id).disabled = !state.result;
    renderResults();
  }

  function cellRow(cells, header) {
    const tr = document.createElement('tr');
    cells.forEach((cell, i) => {
      const td = document.createElement(header || i === 0 ? 'th' : 'td');
      if (!header && i === 0) td.scope = 'row';
      if (header) td.scope = 'col';
      td.textContent = cell;
      tr.appendChild(td);
    });
    return tr;
  }

  function fillTable(table, result, first, last) {
    const head = document.createElement('thead');
    head.appendChild(cellRow(result.table.headers.map(libraryText), true));
    const body = document.createElement('tbody');
    for (let i = first; i < last; i++) body.appendChild(cellRow(result.table.rows[i]));
    const foot = document.createElement('tfoot');
    const total = result.table.total.slice();
    total[0] = libraryText(total[0]);
    foot.appendChild(cellRow(total));
    table.replaceChildren(head, body, foot);
  }

  // "Total: 56 Cameras, 933.38 GB/day, 24.11 TB": the total row's counts and sizes with their
  // headings, leaving out what the plan does not give ("–").
  function summaryText(result) {
    const total = result.table.total;
    const parts = [];
    for (let i = 1; i < total.length; i++) {
      if (total[i] !== '–' && total[i] !== '') parts.push(total[i] + ' ' + libraryText(result.table.headers[i]));
    }
    return libraryText(total[0]) + ': ' + parts.join(', ');
  }

  function fillStorageLines(dl, result) {
    const fragment = document.createDocumentFragment();
    for (const [label, value] of result.table.storage) {
      const dt = document.createElement('dt');
      dt.textContent = libraryText(label);
      const dd = document.createElement('dd');
      dd.textContent = libraryText(value);
      fragment.append(dt, dd);
    }
    dl.replaceChildren(fragment);
  }

  // The candidates compared, the best first and marked; empty for a plan of one layout.
  function fillLayouts(box, result) {
    const layouts = result.table.layouts;
    if (!layouts.rows.length) {
      box.replaceChildren();
      return;
    }
    const heading = document.createElement('h4');
    heading.textContent = text('QuorvexWeb.Layouts');
    const note = document.createElement('p');
    note.textContent = text('QuorvexWeb.LayoutsNote');
    const table = document.createElement('table');
    const head = document.createElement('thead');
    head.appendChild(cellRow(layouts.headers.map(layoutHeading), true));
    const body = document.createElement('tbody');
    for (const row of layouts.rows) {
      const tr = cellRow(row.map(libraryText));
      if (row[0] === '*') tr.className = 'best';
      body.appendChild(tr);
    }
    table.replaceChildren(head, body);
    const box2 = document.createElement('div');
    box2.className = 'table-box';
    box2.tabIndex = 0;
    box2.setAttribute('role', 'region');
    box2.setAttribute('aria-label', text('QuorvexWeb.Layouts'));
    box2.appendChild(table);
    const parts = [heading, note, box2];
    if (layouts.more !== '0') {
      const more = document.createElement('p');
      more.textContent = text('QuorvexWeb.AndMore').replace('%1', layouts.more);
      parts.push(more);
    }
    box.replaceChildren(...parts);
  }

  // Bars of the space per group, scaled on the exact integers (BigInt); a group without
  // retention is drawn by its bytes per day, as are all when one lacks it.
  function chartSvg(result, first, last) {
    const groups = result.groups;
    const perDay = groups.some((g) => g.bytes === null);
    const value = (g) => BigInt(perDay ? g.bytes_per_day : g.bytes);
    let most = 0n;
    for (const g of groups) { const v = value(g); if (v > most) most = v; }
    const rowHeight = 22;
    const labelWidth = 150;
    const width = 600;
    const rows = last - first;
    const ns = 'http://www.w3.org/2000/svg';
    const svg = document.createElementNS(ns, 'svg');
    svg.setAttribute('viewBox', '0 0 ' + width + ' ' + (rows * rowHeight + 24));
    svg.setAttribute('role', 'img');
    svg.setAttribute('aria-label', text('QuorvexWeb.Chart') + (perDay ? ' (' + text('QuorvexWeb.PerDay') + ')' : ''));
    const cellIndex = perDay ? 4 : 6;
    for (let i = first; i < last; i++) {
      const y = (i - first) * rowHeight;
      const v = value(groups[i]);
      const permille = most === 0n ? 0 : Number((v * 1000n) / most);
      const barWidth = ((width - labelWidth - 110) * permille) / 1000;
      const label = document.createElementNS(ns, 'text');
      label.setAttribute('x', '0');
      label.setAttribute('y', String(y + 15));
      const row = result.table.rows[i];
      label.textContent = (row[0].length > 20 ? row[0].slice(0, 19) + '…' : row[0]);
      const bar = document.createElementNS(ns, 'rect');
      bar.setAttribute('x', String(labelWidth));
      bar.setAttribute('y', String(y + 3));
      bar.setAttribute('width', String(Math.max(barWidth, 1)));
      bar.setAttribute('height', String(rowHeight - 6));
      bar.setAttribute('class', 'chart-bar');
      const figure = document.createElementNS(ns, 'text');
      figure.setAttribute('x', String(labelWidth + barWidth + 6));
      figure.setAttribute('y', String(y + 15));
      figure.textContent = row[cellIndex] + ' ' + result.table.headers[cellIndex];
      svg.append(label, bar, figure);
    }
    const note = document.createElementNS(ns, 'text');
    note.setAttribute('x', '0');
    note.setAttribute('y', String(rows * rowHeight + 18));
    note.setAttribute('class', 'axis');
    note.textContent = perDay ? text('QuorvexWeb.PerDay') : '';
    svg.appendChild(note);
    return svg;
  }

  function renderResults() {
    const result = state.result;
    const [first, last] = visibleRange();
    if (!result) {
      $('plan-summary').textContent = '';
      $('results').replaceChildren();
      $('storage-results').replaceChildren();
      $('layouts').replaceChildren();
      $('chart').replaceChildren();
      renderReport();
      return;
    }
    fillTable($('results'), result, first, last);
    $('plan-summary').textContent = summaryText(result);
    fillStorageLines($('storage-results'), result);
    fillLayouts($('layouts'), result);
    $('chart').replaceChildren(chartSvg(result, first, last));
    renderReport();
  }

  // The print form: what the plan holds, then its figures, on one page.
  function renderReport() {
    const result = state.result;
    const groupsTable = $('report-groups');
    if (!result) {
      for (const id of ['report-groups', 'report-results', 'report-storage-results', 'report-layouts', 'report-chart']) {
        $(id).replaceChildren();
      }
      $('report-storage').textContent = '';
      return;
    }
    const count = Math.min(state.groups.length, 40);
    const headers = [text('QuorvexWeb.Name'), text('QuorvexWeb.Cameras'), text('QuorvexWeb.Source'),
      text('QuorvexWeb.HoursPerDay'), text('QuorvexWeb.EventPercent'), text('QuorvexWeb.AudioKbps'),
      text('QuorvexWeb.RetentionDays')];
    const head = document.createElement('thead');
    head.appendChild(cellRow(headers, true));
    const body = document.createElement('tbody');
    for (let i = 0; i < count; i++) {
      const g = state.groups[i];
      const source = g.source === 'bitrate' ? g.bitrate_kbps + ' kbit/s'
        : [g.standard, g.codec, g.resolution, text('Quorvex.' + g.quality), g.fps + ' fps', 'I ' + g.igap].join(', ');
      body.appendChild(cellRow([result.table.rows[i][0], g.count, source, g.hours_per_day,
        g.event_percent + ' %', g.audio_kbps, g.retention_days || '–']));
    }
    groupsTable.replaceChildren(head, body);
    const s = state.storage;
    $('report-storage').textContent = s.use
      ? [text('QuorvexWeb.DiskTb') + ' ' + s.disk_tb, text('QuorvexWeb.Raid') + ' ' + (s.raid.join(', ') || 'none'),
        text('QuorvexWeb.DisksPerArray') + ' ' + (s.disks_per_array || '–'),
        text('QuorvexWeb.HotSpares') + ' ' + (s.hot_spares || '0'),
        text('QuorvexWeb.GlobalSpares') + ' ' + (s.global_spares || '0'),
        text('QuorvexWeb.FillPercent') + ' ' + (s.fill_percent || '90'),
        text('QuorvexWeb.Arrays') + ' ' + (s.arrays || '–')].join(' · ')
      : text('QuorvexWeb.NoStorage');
    fillTable($('report-results'), result, 0, count);
    fillStorageLines($('report-storage-results'), result);
    fillLayouts($('report-layouts'), result);
    $('report-chart').replaceChildren(chartSvg(result, 0, count));
  }

  // ---- Changes ---------------------------------------------------------------------------------

  // Shows a plan; `answer`, when given, is the engine's reading of exactly this plan in the
  // current units, which spares reading a large plan twice.
  function setPlan(plan, answer) {
    computeSerial += 1;
    computeAgain = false;
    state.groups = plan.groups;
    state.storage = plan.storage;
    state.page = 0;
    renderGroups();
    renderStorage();
    if (answer) {
      clearFieldErrors();
      state.result = answer;
      save(STORE.plan, answer.canonical);
      for (const id of ['plan-export-json', 'plan-export-csv', 'plan-print']) $(id).disabled = false;
      renderResults();
    } else {
      compute();
    }
  }

  // Reads plan text through the engine; a refused plan leaves the current one as it is.
  function importText(planTextToRead) {
    return showImport(call('quorvex_plan', { plan: planTextToRead, binary: state.binary, parts: IMPORT_PARTS }));
  }

  // A chosen file is read in the background, the page saying so until the plan shows.
  function importFile(planTextToRead) {
    return readInWorker('import', planTextToRead, showImport);
  }

  // Reads plan text in the worker, the page busy and marked with `what` meanwhile, and hands the
  // answer to `show`. Units switched meanwhile: the plan is read again in the units now chosen.
  function readInWorker(what, planTextToRead, show) {
    inWorker += 1;
    setBusy(true);
    document.documentElement.dataset.computing = what;
    const read = (binary) => readPlan({ plan: planTextToRead, binary, parts: IMPORT_PARTS })
      .then((answer) => (binary === state.binary ? answer : read(state.binary)));
    return read(state.binary).then((answer) => {
      inWorker -= 1;
      setBusy(false);
      const shown = show(answer);
      settle();
      return shown;
    });
  }

  function showImport(answer) {
    page.importCount = (page.importCount || 0) + 1;
    if (answer.error) {
      clearFieldErrors();
      $('plan-message').textContent = text('QuorvexWeb.Refused') + ' ' + answer.error;
      $('plan-message').hidden = false;
      return false;
    }
    setPlan(fromForm(answer.form), answer);
    return true;
  }
  page.importText = importText;
  page.planText = () => planText();

  function download(name, content, type) {
    page.lastExport = { name, text: content };
    const url = URL.createObjectURL(new Blob([content], { type }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    window.setTimeout(() => URL.revokeObjectURL(url), 1000);
  }

  function wireGroups() {
    const groups = $('groups');
    // Called when a group's field changes: the plan follows the field as typed.
    const onEdit = (event) => {
      const el = event.target;
      const f = el.dataset.f;
      const li = el.closest('li.group');
      if (!f || !li) return;
      const i = Number(li.dataset.index);
      const g = state.groups[i];
      g[f] = el.value;
      if (f === 'standard') fillRowStandardLists(li, g);
      if (f === 'source' || f === 'name' || f === 'standard') showGroup(li, g, i);
      scheduleCompute();
    };
    groups.addEventListener('input', onEdit);
    groups.addEventListener('change', onEdit);
    // Called when a group's Duplicate or Remove button is pressed.
    groups.addEventListener('click', (event) => {
      const button = event.target.closest('button[data-action]');
      if (!button) return;
      const i = Number(button.closest('li.group').dataset.index);
      if (button.dataset.action === 'remove') {
        state.groups.splice(i, 1);
      } else {
        state.groups.splice(i + 1, 0, Object.assign({}, state.groups[i]));
      }
      renderGroups();
      compute();
      const focus = $('g' + Math.min(i + (button.dataset.action === 'remove' ? 0 : 1), state.groups.length - 1) + '-name');
      if (focus) focus.focus();
    });
    // Called when Add group is pressed: a new group at the end, shown and focused.
    $('group-add').addEventListener('click', () => {
      state.groups.push(newGroup());
      state.page = pageCount() - 1;
      renderGroups();
      compute();
      const focus = $('g' + (state.groups.length - 1) + '-name');
      if (focus) focus.focus();
    });
  }

  function wireStorage() {
    // One box per level: ticking several compares them.
    const levels = $('storage-raid-levels');
    for (const level of RAID_LEVELS) {
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.id = 'storage-raid-' + level;
      box.value = level;
      const label = document.createElement('label');
      label.htmlFor = box.id;
      label.textContent = level;
      const span = document.createElement('span');
      span.className = 'check';
      span.append(box, label);
      levels.appendChild(span);
    }
    // Called when a storage field changes.
    const onEdit = (event) => {
      const el = event.target;
      if (el.id === 'storage-use') {
        state.storage.use = el.checked;
        $('storage').classList.toggle('off', !el.checked);
      } else if (el.id.startsWith('storage-raid-')) {
        state.storage.raid = RAID_LEVELS.filter((level) => $('storage-raid-' + level).checked);
      } else if (el.id.startsWith('storage-')) {
        state.storage[el.id.slice('storage-'.length)] = el.value;
      }
      scheduleCompute();
    };
    $('storage').addEventListener('input', onEdit);
    $('storage').addEventListener('change', onEdit);
  }

  function wireToolbar() {
    // Called when New plan is pressed: no groups, no storage.
    $('plan-new').addEventListener('click', () => setPlan({ groups: [], storage: emptyStorage() }));
    // Called when Example is pressed: the engine's example plan.
    $('plan-example').addEventListener('click', () => importText(call('quorvex_plan_example').plan));
    // Called when a file is chosen for import.
    $('plan-import').addEventListener('change', (event) => {
      const file = event.target.files && event.target.files[0];
      if (!file) return;
      file.text().then((content) => { event.target.value = ''; return importFile(content); });
    });
    // Called when Export JSON is pressed: the plan itself, in the engine's canonical form.
    $('plan-export-json').addEventListener('click', () => {
      if (state.result) download('quorvex-plan.json', state.result.canonical, 'application/json');
    });
    // Called when Export CSV is pressed: the figures as `quorvex-cli plan --csv` writes them, of
    // the plan the page shows.
    $('plan-export-csv').addEventListener('click', () => {
      if (!state.result) return;
      const answer = call('quorvex_plan', { plan: state.result.canonical, binary: state.binary, parts: ['csv'] });
      if (answer.error) showRefusal(answer.error);
      else download('quorvex-plan.csv', answer.csv, 'text/csv');
    });
    // Called when Print is pressed.
    $('plan-print').addEventListener('click', () => window.print());
    // Called when the unit choice changes: the table's sizes in GB/TB or GiB/TiB.
    $('units').addEventListener('change', () => {
      state.binary = $('units').value === 'binary';
      save(STORE.units, $('units').value);
      compute();
    });
    // Called when another language is chosen.
    $('language').addEventListener('change', () => {
      setLanguage($('language').value);
      renderGroups();
      renderResults();
    });
  }

  function wireCalculator() {
    // Called when the standard changes: the desktop refills resolutions and frame rates.
    $('calc-standard').addEventListener('change', fillStandardLists);
    // Called when Calculate is pressed (or Enter in the form).
    $('calc-form').addEventListener('submit', (event) => {
      event.preventDefault();
      calculate();
    });
  }

  // A stored plan's text of this size holds about a thousand groups (see WORKER_GROUPS).
  const RESTORE_IN_WORKER_BYTES = 256 * 1024;

  function restorePlan() {
    const stored = load(STORE.plan);
    if (stored === null) {
      setPlan({ groups: [], storage: emptyStorage() });
      return;
    }
    const show = (answer) => {
      if (answer.error) {
        setPlan({ groups: [], storage: emptyStorage() });
        $('plan-message').textContent = text('QuorvexWeb.Refused') + ' ' + answer.error;
        $('plan-message').hidden = false;
        return;
      }
      setPlan(fromForm(answer.form), answer);
    };
    // A stored plan of thousands of groups is read in the worker, as an imported file is; the
    // page shows an empty plan and its busy sign meanwhile.
    if (stored.length < RESTORE_IN_WORKER_BYTES) {
      show(call('quorvex_plan', { plan: stored, binary: state.binary, parts: IMPORT_PARTS }));
      return;
    }
    // Meanwhile the planner shows an empty form, and the stored plan stays stored.
    renderGroups();
    renderStorage();
    renderResults();
    const serial = ++computeSerial;
    readInWorker('restore', stored, (answer) => {
      // A plan begun or imported meanwhile is kept.
      if (serial === computeSerial) show(answer);
    });
  }

  function start(module) {
    engine = module;
    const languages = call('quorvex_languages').languages;
    fillSelect($('language'), languages.map((l) => [l.name, l.title || l.name]));
    const stored = load(STORE.language);
    const language = stored && languages.some((l) => l.name === stored) ? stored : browserLanguage(languages);
    setLanguage(language, false);
    state.binary = load(STORE.units) === 'binary';
    $('units').value = state.binary ? 'binary' : 'decimal';
    fillCalculator();
    wireCalculator();
    calculate();
    performance.mark('quorvex-first-figure');
    translateLater();
    wireGroups();
    wireStorage();
    wireToolbar();
    restorePlan();
    page.ready = true;
    document.documentElement.dataset.ready = 'true';
  }

  function fail(error) {
    const message = $('load-error');
    message.textContent = 'Quorvex could not start: ' + (error && error.message ? error.message : error);
    message.hidden = false;
  }

  // The page's head started the engine as soon as its script was read, so that its
  // compilation overlaps the reading of the page.
  if (typeof QuorvexEngine !== 'function') {
    fail('quorvex-engine.js is missing');
  } else {
    (window.quorvexEngineStarting || QuorvexEngine()).then(start, fail);
  }
})();
