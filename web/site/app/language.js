// Translation: the language chosen, the texts of its language keys, and the plan library's words
// composed in it.

let texts = {};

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

// The texts of the document, which the page shows from the start.
function markupKeys() {
  const keys = new Set(['QuorvexWeb.LanguageTags']);
  document.querySelectorAll('[data-key]').forEach((el) => keys.add(el.dataset.key));
  return keys;
}

// The texts of the group rows, which show once the planner is built.
function templateKeys() {
  const keys = new Set();
  $('group-template').content.querySelectorAll('[data-key]').forEach((el) => keys.add(el.dataset.key));
  return keys;
}

// A key's text in the chosen language. Keys not asked for in advance (the plan library's words)
// are asked for when first shown.
function text(key) {
  if (!Object.prototype.hasOwnProperty.call(texts, key)) Object.assign(texts, call('quorvex_translate', { keys: [key] }).texts);
  return Object.prototype.hasOwnProperty.call(texts, key) ? texts[key] : key.slice(key.indexOf('.') + 1);
}

function applyTexts(root) {
  root.querySelectorAll('[data-key]').forEach((el) => { el.textContent = text(el.dataset.key); });
}

// How the plan library's words go with their figures and names, by the key of the words: "0 per
// array", "4 (the least for RAID 6), 2 holding data". Words without an entry here come first,
// their arguments after them ("Raw TB").
const PHRASES = {
  'QuorvexWeb.PerArray': (word, count) => count + ' ' + word,
  'QuorvexWeb.HoldingData': (word, disks, data) => disks + ', ' + data + ' ' + word,
  'QuorvexWeb.LeastFor': (word, disks, raid, data) =>
    disks + ' (' + word + ' ' + raid + '), ' + data + ' ' + text('QuorvexWeb.HoldingData'),
  'QuorvexWeb.NothingRemains': (word, days) => days + ' (' + word + ')',
  'QuorvexWeb.MoreArrays': (word, needed, more) => word.replace('%1', needed).replace('%2', more),
};

// A text of the plan library in the chosen language: a text without words is shown as it comes,
// words as {key, args}.
function words(shown) {
  if (shown === null || typeof shown !== 'object') return shown;
  const args = shown.args.map(words);
  const compose = PHRASES[shown.key];
  return compose ? compose(text(shown.key), ...args) : [text(shown.key)].concat(args).join(' ');
}

// `all` false leaves the planner's texts to translateLater(), so that the calculator's first
// figure does not wait for texts that are not on the screen yet.
function setLanguage(name, all = true) {
  const answer = call('quorvex_set_language', { language: name });
  if (answer.error) return false;
  const keys = markupKeys();
  if (all) templateKeys().forEach((key) => keys.add(key));
  texts = call('quorvex_translate', { keys: Array.from(keys) }).texts;
  const tags = tagsOf({ tags: text('QuorvexWeb.LanguageTags') });
  document.documentElement.lang = tags.length ? tags[0] : 'en';
  applyTexts(document);
  document.title = text('Quorvex.Title');
  $('language').value = name;
  catalogues = call('quorvex_catalogues');
  fillQualityList();
  save(STORE.language, name);
  return true;
}

// The texts setLanguage(name, false) left out, once the first figure shows and the planner's
// fields are built: asked for together, then shown.
function translateLater() {
  const keys = new Set([...markupKeys(), ...templateKeys()]);
  const missing = Array.from(keys).filter((key) => !Object.prototype.hasOwnProperty.call(texts, key));
  Object.assign(texts, call('quorvex_translate', { keys: missing }).texts);
  applyTexts($('planner'));
  applyTexts($('report'));
}
