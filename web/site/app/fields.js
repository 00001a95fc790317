// The plan as the fields hold it, made from the engine's table of the plan's keys
// (`plan_fields` in its catalogues): each group and the storage are objects of texts, one per
// key, as typed; a selection of several values (the RAID levels) is a list of names. The plan
// JSON the engine reads is written from them, and the canonical plan it gives back is read into
// them.

const GROUP = 'cameras';
const STORAGE = 'storage';
let planFields = [];

function useFields(fields) {
  planFields = fields;
}

function fieldsOf(object) {
  return planFields.filter((f) => f.object === object);
}

function fieldOf(object, key) {
  return planFields.find((f) => f.object === object && f.key === key) || null;
}

// A selection of several values at once: one box per choice.
function isMultiple(field) {
  return field.kind === 'selection' && field.list !== null;
}

// A field's choices where they depend on another field's value (resolutions on the standard).
function choicesFor(field, values) {
  if (Array.isArray(field.choices) || field.choices === null) return field.choices || [];
  const by = values[field.depends_on];
  return field.choices[by] || Object.values(field.choices)[0];
}

// A field's most (or least) value, narrowed by the field it depends on (fps by the standard).
function boundFor(field, which, values) {
  const by = field[which + '_by'];
  return by && Object.prototype.hasOwnProperty.call(by, values[field.depends_on]) ? by[values[field.depends_on]] : field[which];
}

// What a new group or storage shows in a field: its default; else the first choice of a
// selection, and the suggested value (a month's retention) or else the least of a required whole
// number, so that a new group is a plan the engine takes; else nothing.
function startValue(field, values) {
  if (field.default !== null) return isMultiple(field) ? [field.default] : field.default;
  if (isMultiple(field)) return [];
  if (field.kind === 'selection' && field.presence === 'required') return choicesFor(field, values)[0];
  if (field.kind === 'integer' && field.presence === 'required') return field.suggested || boundFor(field, 'least', values);
  return '';
}

function startValues(object) {
  const values = {};
  for (const field of fieldsOf(object)) values[field.key] = startValue(field, values);
  return values;
}

// Keys that give one thing together (a family: the selections) or instead of it (bitrate_kbps):
// a group's `source` is the family's name or the key that stands instead of it, as the group's
// source list offers them (index.html). Another family is left out of a group's plan while a key
// that excludes it holds a value: the day's hours and share while the group has a timetable.
const SOURCE_FAMILY = 'selections';

function sourceOf(field) {
  if (field.family === SOURCE_FAMILY) return field.family;
  return field.excludes === SOURCE_FAMILY ? field.key : null;
}

// A timetable is a list of segments, held as its JSON text.
function isSegments(field) {
  return field.kind === 'segments';
}

// Whether a group's field is part of the plan: the source's keys only with their source chosen,
// another family's only while nothing that excludes it is given.
function inSource(field, g) {
  const source = sourceOf(field);
  if (source !== null) return g.source === source;
  if (field.family === null) return true;
  return !fieldsOf(GROUP).some((k) => k.excludes === field.family && String(g[k.key]).trim() !== '');
}

function newGroup() {
  const g = startValues(GROUP);
  g.source = SOURCE_FAMILY;
  return g;
}

function emptyStorage() {
  const s = startValues(STORAGE);
  s.use = false;
  return s;
}

// A field's text goes into the plan as written: a number stays a number literal (never read
// into a double), anything else becomes a string that the engine refuses with its message.
function literal(value) {
  const v = value.trim();
  return /^-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?$/.test(v) ? v : JSON.stringify(v);
}

// "8, 12, 16" (or "8 12 16", or "8; 12") is a list; "12,5" stays one value, which the engine
// refuses as no number rather than taking it for 12 and 5.
function listLiteral(value) {
  const items = value.trim().split(/\s*;\s*|,\s+|\s+/).filter((v) => v !== '');
  return items.length > 1 ? '[' + items.map(literal).join(', ') + ']' : literal(value);
}

function valueJson(field, value) {
  if (field.kind === 'text') return value === '' ? null : JSON.stringify(value);
  if (isSegments(field)) return value.trim() === '' ? null : segmentsJson(value);
  if (Array.isArray(value)) {
    if (!value.length) return null;
    return JSON.stringify(value.length === 1 ? value[0] : value);
  }
  if (field.kind === 'selection') return JSON.stringify(value);
  if (value.trim() === '') return null;
  return field.list !== null ? listLiteral(value) : literal(value);
}

// A timetable's text goes into the plan as it is when it is a JSON list, whose segments the
// engine then judges one by one; any other text as a string, which the engine refuses by its key.
function segmentsJson(value) {
  try {
    if (Array.isArray(JSON.parse(value))) return value.trim();
  } catch (e) {
    // not JSON: passed on as a string below
  }
  return JSON.stringify(value);
}

// An object of the plan, its fields left empty left out.
function objectJson(object, values, shown) {
  const parts = [];
  for (const field of fieldsOf(object)) {
    const json = shown(field) ? valueJson(field, values[field.key]) : null;
    if (json !== null) parts.push(JSON.stringify(field.key) + ': ' + json);
  }
  return '{' + parts.join(', ') + '}';
}

function planText() {
  const groups = state.groups.map((g) => objectJson(GROUP, g, (field) => inSource(field, g)));
  const storage = state.storage.use ? objectJson(STORAGE, state.storage, () => true) : 'null';
  return '{"cameras": [\n' + groups.join(',\n') + '\n], "storage": ' + storage + '}\n';
}

// A value of the canonical plan as a field holds it; a list of numbers as typed: "8, 12".
function fieldText(field, value) {
  if (value === null || value === undefined) return isMultiple(field) ? [] : '';
  if (isSegments(field)) return JSON.stringify(value);
  if (isMultiple(field)) return (Array.isArray(value) ? value : [value]).map(String);
  return Array.isArray(value) ? value.map(String).join(', ') : String(value);
}

// The engine's canonical plan back into fields: every value it holds written out, so that the
// fields show what the plan means. Its numbers are the plan's bounded values, exact as doubles.
function fromCanonical(canonical) {
  const plan = JSON.parse(canonical);
  const groups = plan.cameras.map((c) => {
    const g = newGroup();
    for (const field of fieldsOf(GROUP)) {
      if (Object.prototype.hasOwnProperty.call(c, field.key)) g[field.key] = fieldText(field, c[field.key]);
      else if (field.family === null && field.excludes === null) g[field.key] = fieldText(field, null);
      if (sourceOf(field) === field.key && Object.prototype.hasOwnProperty.call(c, field.key)) g.source = field.key;
    }
    return g;
  });
  const storage = emptyStorage();
  if (plan.storage) {
    storage.use = true;
    for (const field of fieldsOf(STORAGE)) storage[field.key] = fieldText(field, plan.storage[field.key]);
  }
  return { groups, storage };
}
