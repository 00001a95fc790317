// The page's events: the planner's fields, its toolbar, the switches of language and units; a
// plan imported, exported or restored; and the start once the engine is ready.

// Shows a plan; `answer`, when given, is the engine's reading of exactly this plan in the
// current units, which spares reading a large plan twice.
function setPlan(plan, answer) {
  dropPendingAnswers();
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

function emptyPlan() {
  return { groups: [], storage: emptyStorage() };
}

function showPlanMessage(message) {
  $('plan-message').textContent = message;
  $('plan-message').hidden = false;
}

// An imported plan, as the engine read it; a refused plan leaves the current one as it is.
function showImport(answer) {
  page.importCount = (page.importCount || 0) + 1;
  if (answer.error) {
    clearFieldErrors();
    showPlanMessage(text('QuorvexWeb.Refused') + ' ' + answer.error);
    return false;
  }
  setPlan(fromCanonical(answer.canonical), answer);
  return true;
}

function importText(planTextToRead) {
  return showImport(call('quorvex_plan', { plan: planTextToRead, binary: state.binary, parts: SHOWN_PARTS }));
}

// A chosen file is read in the background, the page saying so until the plan shows.
function importFile(planTextToRead) {
  return readInWorker('import', planTextToRead, showImport);
}
page.importText = importText;
page.planText = () => planText();
page.planFields = () => planFields;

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
    // A choice may show other fields or refill their lists, and the name heads the group.
    if (el.tagName === 'SELECT' || (fieldOf(GROUP, f) || {}).kind === 'text') {
      fillGroupLists(li, g, f);
      showGroup(li, g, i);
    }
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
  // Called when a storage field changes.
  const onEdit = (event) => {
    const el = event.target;
    const field = el.dataset.f ? fieldOf(STORAGE, el.dataset.f) : null;
    if (el.id === 'storage-use') {
      state.storage.use = el.checked;
      $('storage').classList.toggle('off', !el.checked);
    } else if (field && isMultiple(field)) {
      state.storage[field.key] = field.choices.filter((choice) => $('storage-' + field.key + '-' + choice).checked);
    } else if (field) {
      state.storage[field.key] = el.value;
    }
    scheduleCompute();
  };
  $('storage').addEventListener('input', onEdit);
  $('storage').addEventListener('change', onEdit);
}

function wireToolbar() {
  // Called when New plan is pressed: no groups, no storage.
  $('plan-new').addEventListener('click', () => setPlan(emptyPlan()));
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

// A stored plan's text of this size holds about a thousand groups (see WORKER_GROUPS).
const RESTORE_IN_WORKER_BYTES = 256 * 1024;

function restorePlan() {
  const stored = load(STORE.plan);
  if (stored === null) {
    setPlan(emptyPlan());
    return;
  }
  const show = (answer) => {
    if (answer.error) {
      setPlan(emptyPlan());
      showPlanMessage(text('QuorvexWeb.Refused') + ' ' + answer.error);
      return;
    }
    setPlan(fromCanonical(answer.canonical), answer);
  };
  if (stored.length < RESTORE_IN_WORKER_BYTES) {
    show(call('quorvex_plan', { plan: stored, binary: state.binary, parts: SHOWN_PARTS }));
    return;
  }
  // A stored plan of thousands of groups is read in the worker, as an imported file is; the
  // planner meanwhile shows an empty form and its busy sign, and the stored plan stays stored.
  state.storage = emptyStorage();
  renderGroups();
  renderStorage();
  renderResults();
  const serial = dropPendingAnswers();
  readInWorker('restore', stored, (answer) => {
    // A plan begun or imported meanwhile is kept.
    if (serial === scheduler.serial) show(answer);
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
  buildForms(catalogues.plan_fields);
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
