// The figures: the table of groups with its total, the sentence of totals, the storage lines and
// the layouts compared, all as the engine wrote them, their words in the chosen language.

// Shows the engine's answer for the plan just computed, or its refusal beside the field at fault.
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

function totalRow(table) {
  const total = table.total.slice();
  total[0] = text(table.total_key);
  return total;
}

function fillTable(table, result, first, last) {
  const head = document.createElement('thead');
  head.appendChild(cellRow(result.table.header_words.map(words), true));
  const body = document.createElement('tbody');
  for (let i = first; i < last; i++) body.appendChild(cellRow(result.table.rows[i]));
  const foot = document.createElement('tfoot');
  foot.appendChild(cellRow(totalRow(result.table)));
  table.replaceChildren(head, body, foot);
}

// "Total: 56 Cameras, 933.38 GB/day, 24.11 TB": the total row's counts and sizes with their
// headings, leaving out what the plan does not give ("–").
function summaryText(result) {
  const total = totalRow(result.table);
  const parts = [];
  for (let i = 1; i < total.length; i++) {
    if (total[i] !== '–' && total[i] !== '') parts.push(total[i] + ' ' + words(result.table.header_words[i]));
  }
  return total[0] + ': ' + parts.join(', ');
}

// Each line: its label and value as the command line prints them, the label's key and the
// value's words.
function fillStorageLines(dl, result) {
  const fragment = document.createDocumentFragment();
  for (const [, value, labelKey, valueWords] of result.table.storage) {
    const dt = document.createElement('dt');
    dt.textContent = text(labelKey);
    const dd = document.createElement('dd');
    dd.textContent = valueWords === null ? value : words(valueWords);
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
  head.appendChild(cellRow(layouts.header_words.map(words), true));
  const body = document.createElement('tbody');
  layouts.rows.forEach((row, i) => {
    const cells = row.slice();
    cells[1] = words(layouts.raid_words[i]);
    const tr = cellRow(cells);
    if (row[0] === '*') tr.className = 'best';
    body.appendChild(tr);
  });
  table.replaceChildren(head, body);
  const tableBox = document.createElement('div');
  tableBox.className = 'table-box';
  tableBox.tabIndex = 0;
  tableBox.setAttribute('role', 'region');
  tableBox.setAttribute('aria-label', text('QuorvexWeb.Layouts'));
  tableBox.appendChild(table);
  const parts = [heading, note, tableBox];
  if (layouts.more !== '0') {
    const more = document.createElement('p');
    more.textContent = text('QuorvexWeb.AndMore').replace('%1', layouts.more);
    parts.push(more);
  }
  box.replaceChildren(...parts);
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
