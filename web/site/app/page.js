// The page's shared state and its smallest helpers.
//
// The files of this folder are one script: web/CMakeLists.txt joins them, in the order it lists,
// inside one function, because a page opened from a file may not load modules. Each file holds
// one concern; they share this file's names.
//
// Every figure comes from the engine as decimal text and is shown as it comes; the page never
// turns a total into a JavaScript number. A plan is always handed to the engine as JSON text
// built from the fields as typed, so that the engine refuses and prints exactly as
// `quorvex-cli plan` does.

// Local storage keys of our own.
const STORE = {
  plan: 'quorvex.web.plan',
  language: 'quorvex.web.language',
  units: 'quorvex.web.units',
};
// The parts of the engine's answer the page shows: the figures, and the plan in canonical form,
// which is kept and which an import reads back into the fields. Each is tens of megabytes for
// the largest plan, so the CSV is asked for only when exported.
const SHOWN_PARTS = ['table', 'groups', 'canonical'];

let engine = null;
let catalogues = null;
const state = {
  groups: [],
  storage: null, // the storage's fields; made from the plan's fields once they are known
  binary: false,
  page: 0,
  result: null, // the engine's answer for the current plan, when it accepted it
};
// What the last export produced, for whoever needs the text rather than the download.
const page = { lastExport: null, ready: false };
window.quorvexPage = page;

const $ = (id) => document.getElementById(id);

// Local storage may be missing (a private window) or full: the page works without it.
function load(key) {
  try { return window.localStorage.getItem(key); } catch (e) { return null; }
}
function save(key, value) {
  try {
    if (value === null) window.localStorage.removeItem(key);
    else window.localStorage.setItem(key, value);
  } catch (e) { /* private mode or full: the page works without it */ }
}

// items: [value, text] pairs, in catalogue order.
function fillSelect(select, items) {
  const fragment = document.createDocumentFragment();
  for (const [value, label] of items) {
    const option = document.createElement('option');
    option.value = value;
    option.textContent = label;
    fragment.appendChild(option);
  }
  select.replaceChildren(fragment);
}
