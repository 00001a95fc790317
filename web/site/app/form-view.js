// The planner's fields on the page: the controls of a group and of the storage, built from the
// plan's fields once the engine gives them; the groups of the current page shown in them; and
// the engine's refusal put beside the field it names.

// How a selection's names are shown where the page has words of its own for them: the
// resolutions by their full names, the quality grades in the chosen language. Each list is in
// the catalogue's order, as the names are.
const CHOICE_TEXTS = {
  resolution: (values) => (catalogues.standards.find((s) => s.name === values.standard) || catalogues.standards[0]).resolutions,
  quality: () => catalogues.qualities.map((q) => q.text),
};

function choiceItems(field, values) {
  const names = choicesFor(field, values);
  const shown = CHOICE_TEXTS[field.key] ? CHOICE_TEXTS[field.key](values) : names;
  return names.map((name, i) => [name, shown[i] || name]);
}

// A group's family of selections is chosen from lists, as in the calculator: its whole numbers
// too (frame rate, I-frame interval), from the least to the most the selections allow.
function isList(field) {
  return field.kind === 'selection' || (field.family === SOURCE_FAMILY && field.kind === 'integer');
}

function listItems(field, values) {
  if (field.kind === 'selection') return choiceItems(field, values);
  const items = [];
  const most = Number(boundFor(field, 'most', values));
  for (let i = Number(boundFor(field, 'least', values)); i <= most; i++) items.push([String(i), String(i)]);
  return items;
}

function element(tag, properties, ...children) {
  const el = document.createElement(tag);
  for (const [name, value] of Object.entries(properties)) {
    if (name.startsWith('data-')) el.setAttribute(name, value);
    else el[name] = value;
  }
  el.append(...children);
  return el;
}

function inputFor(field, properties) {
  if (isList(field)) return element('select', properties);
  if (isSegments(field)) return element('textarea', Object.assign({ rows: 2, spellcheck: false }, properties));
  const input = element('input', Object.assign({ autocomplete: 'off' }, properties));
  if (field.kind !== 'text') input.inputMode = field.kind === 'thousandths' ? 'decimal' : 'numeric';
  return input;
}

// The group row's fields, in the table's order, with the template's choice of source before the
// first field that it shows or hides.
function buildGroupTemplate() {
  const grid = $('group-template').content.querySelector('.grid');
  const source = grid.querySelector('.source');
  const fields = [];
  for (const field of fieldsOf(GROUP)) {
    if (sourceOf(field) !== null && !fields.includes(source)) fields.push(source);
    const chosenBy = sourceOf(field);
    const kind = field.kind === 'text' || isSegments(field) ? ' wide' : chosenBy === null ? '' : chosenBy === field.key ? ' own' : ' sel';
    fields.push(element('div', { className: 'field' + kind },
      element('label', { 'data-f': field.key, 'data-key': field.label }),
      inputFor(field, { 'data-f': field.key }),
      element('span', { className: 'field-error', 'data-e': field.key })));
  }
  grid.replaceChildren(...fields);
}

// The storage's fields, after its switch and before the hint on lists; a selection of several
// values as one box per choice.
function buildStorageForm() {
  const fields = [];
  for (const field of fieldsOf(STORAGE)) {
    const id = 'storage-' + field.key;
    const error = element('span', { className: 'field-error', id: id + '-error' });
    if (isMultiple(field)) {
      const checks = element('div', { className: 'checks', id: id + '-choices' });
      for (const choice of field.choices) {
        const box = element('input', { type: 'checkbox', id: id + '-' + choice, value: choice, 'data-f': field.key });
        checks.append(element('span', { className: 'check' }, box, element('label', { htmlFor: box.id, textContent: choice })));
      }
      fields.push(element('fieldset', { className: 'field wide levels', id },
        element('legend', { 'data-key': field.label }), checks, error));
      continue;
    }
    const input = inputFor(field, { id, 'data-f': field.key });
    if (field.list !== null) input.setAttribute('aria-describedby', 'storage-lists-hint');
    fields.push(element('div', { className: 'field' }, element('label', { htmlFor: id, 'data-key': field.label }), input, error));
  }
  $('storage-lists-hint').before(...fields);
}

function buildForms(fields) {
  useFields(fields);
  buildGroupTemplate();
  buildStorageForm();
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
    li.querySelectorAll('input[data-f], select[data-f], textarea[data-f]').forEach((el) => { el.id = 'g' + i + '-' + el.dataset.f; });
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

// A row's lists; `changed` names the field whose new value they follow (a resolution and frame
// rate follow the standard), all when none is named. A list keeps its value where its new
// entries lack it: a frame rate above the new standard's highest stays, and the engine's refusal
// flags it.
function fillGroupLists(li, g, changed) {
  for (const field of fieldsOf(GROUP)) {
    if (!isList(field) || (changed !== undefined && field.depends_on !== changed)) continue;
    const items = listItems(field, g);
    if (!items.some(([value]) => value === g[field.key])) items.push([g[field.key], g[field.key]]);
    fillSelect(li.querySelector('select[data-f="' + field.key + '"]'), items);
  }
}

function showGroup(li, g, i) {
  li.querySelector('.group-number').textContent = text('QuorvexWeb.Group') + ' ' + (i + 1) +
    (g.name ? ': ' + g.name : '');
  li.querySelectorAll('input[data-f], select[data-f], textarea[data-f]').forEach((el) => { el.value = g[el.dataset.f]; });
  li.classList.toggle('own-bitrate', g.source !== SOURCE_FAMILY);
}

function renderStorage() {
  const s = state.storage;
  $('storage-use').checked = s.use;
  for (const field of fieldsOf(STORAGE)) {
    if (isMultiple(field)) {
      for (const choice of field.choices) $('storage-' + field.key + '-' + choice).checked = s[field.key].includes(choice);
    } else {
      $('storage-' + field.key).value = s[field.key];
    }
  }
  $('storage').classList.toggle('off', !s.use);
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
  const named = (object) => {
    let best = null;
    let at = Infinity;
    for (const { key } of fieldsOf(object)) {
      const m = new RegExp('(^|[^a-z_])' + key + '([^a-z_]|$)').exec(after);
      if (m && m.index < at) [best, at] = [key, m.index];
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
      const key = named(GROUP);
      target = key ? li.querySelector('[data-e="' + key + '"]') : li.querySelector('.group-error');
      control = key ? li.querySelector('[data-f="' + key + '"]:not(label)') : null;
    }
  } else if (/^storage/.test(message)) {
    const key = named(STORAGE);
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
