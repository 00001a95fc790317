// Paging: a plan of thousands of groups is edited, shown and charted page by page.

const GROUPS_PER_PAGE = 50;

function pageCount() {
  return Math.max(1, Math.ceil(state.groups.length / GROUPS_PER_PAGE));
}

function visibleRange() {
  const first = state.page * GROUPS_PER_PAGE;
  return [first, Math.min(state.groups.length, first + GROUPS_PER_PAGE)];
}

function showPage(page) {
  state.page = page;
  renderGroups();
  renderResults();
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
    previous.addEventListener('click', () => showPage(state.page - 1));
    const next = document.createElement('button');
    next.type = 'button';
    next.textContent = text('QuorvexWeb.Next');
    next.disabled = state.page >= pageCount() - 1;
    next.addEventListener('click', () => showPage(state.page + 1));
    const span = document.createElement('span');
    span.textContent = text('QuorvexWeb.Showing') + ' ' + (first + 1) + '–' + last + ' / ' + state.groups.length;
    pager.append(previous, span, next);
  }
}
