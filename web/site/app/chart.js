// The chart: a bar of space per group of the page shown, drawn as SVG.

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
