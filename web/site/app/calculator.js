// The calculator: the desktop window's eleven lists and its figure.

const CALC_LISTS = ['standard', 'codec', 'resolution', 'quality', 'fps', 'igap', 'years', 'months',
  'days', 'hours', 'minutes'];

function counting(highest) {
  const items = [];
  for (let i = 0; i <= highest; i++) items.push([String(i), String(i)]);
  return items;
}

function fillCalculator() {
  // The standard first: the resolution names and the frame rates follow it.
  fillSelect($('calc-standard'), catalogues.standards.map((s) => [s.index, s.name]));
  fillSelect($('calc-codec'), catalogues.codecs.map((c) => [c.index, c.name]));
  fillStandardLists();
  fillSelect($('calc-igap'), catalogues.igaps.map((g, i) => [String(i), g]));
  ['years', 'months', 'days', 'hours', 'minutes'].forEach((unit, i) => {
    fillSelect($('calc-' + unit), counting(Number(catalogues.durations[i].highest)));
  });
  fillQualityList();
}

// As the desktop does on a new standard: both lists refilled, both back at their first entry.
function fillStandardLists() {
  const standard = catalogues.standards[Number($('calc-standard').value)];
  fillSelect($('calc-resolution'), standard.resolutions.map((r, i) => [String(i), r]));
  fillSelect($('calc-fps'), standard.frame_rates.map((f, i) => [String(i), f]));
}

// The grades' names are words of the chosen language.
function fillQualityList() {
  const calcQuality = $('calc-quality');
  const chosen = calcQuality.value || '0';
  fillSelect(calcQuality, catalogues.qualities.map((q) => [q.index, q.text]));
  calcQuality.value = chosen;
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

function wireCalculator() {
  // Called when the standard changes: the desktop refills resolutions and frame rates.
  $('calc-standard').addEventListener('change', fillStandardLists);
  // Called when Calculate is pressed (or Enter in the form).
  $('calc-form').addEventListener('submit', (event) => {
    event.preventDefault();
    calculate();
  });
}
