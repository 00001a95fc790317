// The print form: what the plan holds, then its figures, on one page.

// The groups the print form lists: more would not fit on one page.
const REPORT_GROUPS = 40;

// A field's value as the print form shows it: a selection by the words the lists show, a field
// left empty by its default, or a dash.
function reportValue(field, values) {
  const value = values[field.key];
  if (Array.isArray(value)) return value.join(', ') || '–';
  if (value === '') return field.default !== null ? field.default : '–';
  if (field.kind !== 'selection') return value;
  const item = choiceItems(field, values).find(([name]) => name === value);
  return item ? item[1] : value;
}

// One column a field outside any source, one column the group's source: its family's values
// together, or the field that stands instead of them with its label.
function reportColumns() {
  const columns = [];
  for (const field of fieldsOf(GROUP)) {
    if (sourceOf(field) === null) {
      columns.push({
        heading: () => text(field.label),
        // The name as the table shows it: shortened, a dash when there is none.
        cell: (g, row) => (field.kind === 'text' ? row[0] : reportValue(field, g)),
      });
    } else if (!columns.some((c) => c.source)) {
      columns.push({
        source: true,
        heading: () => text('QuorvexWeb.Source'),
        cell: (g) => fieldsOf(GROUP).filter((f) => inSource(f, g))
          .map((f) => (f.excludes !== null ? text(f.label) + ': ' : '') + reportValue(f, g)).join(', '),
      });
    }
  }
  return columns;
}

function renderReport() {
  const result = state.result;
  if (!result) {
    for (const id of ['report-groups', 'report-results', 'report-storage-results', 'report-layouts', 'report-chart']) {
      $(id).replaceChildren();
    }
    $('report-storage').textContent = '';
    return;
  }
  const count = Math.min(state.groups.length, REPORT_GROUPS);
  const columns = reportColumns();
  const head = document.createElement('thead');
  head.appendChild(cellRow(columns.map((c) => c.heading()), true));
  const body = document.createElement('tbody');
  for (let i = 0; i < count; i++) {
    body.appendChild(cellRow(columns.map((c) => c.cell(state.groups[i], result.table.rows[i]))));
  }
  $('report-groups').replaceChildren(head, body);
  const s = state.storage;
  $('report-storage').textContent = s.use
    ? fieldsOf(STORAGE).map((field) => text(field.label) + ' ' + reportValue(field, s)).join(' · ')
    : text('QuorvexWeb.NoStorage');
  fillTable($('report-results'), result, 0, count);
  fillStorageLines($('report-storage-results'), result);
  fillLayouts($('report-layouts'), result);
  $('report-chart').replaceChildren(chartSvg(result, 0, count));
}
