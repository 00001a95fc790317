// When the plan is computed: shortly after the last change, here for a small plan and in the
// plan worker for a large one, and never an older answer over a newer one. The document says
// when a computation is due or running (data-computing), so that a script driving the page can
// wait for the figures instead of guessing; the busy sign shows while the worker reads.

// A plan of this many groups takes the engine long enough (about 3 s for 10,000) to freeze the
// page if computed here, so it is computed in the plan worker while the page stays usable.
const WORKER_GROUPS = 1000;
// Milliseconds from a change to its computation: typing a number is one computation.
const COMPUTE_DELAY = 60;

const scheduler = {
  // Each computation or shown plan takes a number; an answer for an older one is dropped, so a
  // slow answer never replaces the figures of a later change.
  serial: 0,
  timer: 0, // the computation due after the last change, 0 when none is
  inWorker: 0, // readings handed to the plan worker and not yet answered
  // What the worker reads, for data-computing: "import", "restore" or "worker" (a computation).
  reading: 'worker',
  // While the worker computes, later changes wait for it and are then computed once together,
  // rather than each queueing seconds of work behind it.
  workerComputing: false,
  again: false,
};

// The one place that shows the scheduler's state: data-computing, the busy sign and aria-busy.
function showBusy() {
  const root = document.documentElement;
  if (scheduler.inWorker) root.dataset.computing = scheduler.reading;
  else if (scheduler.timer) root.dataset.computing = 'due';
  else delete root.dataset.computing;
  $('plan-busy').hidden = scheduler.inWorker === 0;
  if (scheduler.inWorker) $('planner').setAttribute('aria-busy', 'true');
  else $('planner').removeAttribute('aria-busy');
}

// Any answer still on its way is for an older plan than the one shown from now on.
function dropPendingAnswers() {
  scheduler.again = false;
  return ++scheduler.serial;
}

function scheduleCompute() {
  if (scheduler.timer) return;
  scheduler.timer = window.setTimeout(() => {
    scheduler.timer = 0;
    try {
      compute();
    } finally {
      showBusy();
    }
  }, COMPUTE_DELAY);
  showBusy();
}

// Reads plan text in the worker, the page busy and marked with `what` meanwhile, and hands the
// answer to `show`. Units switched meanwhile: the plan is read again in the units now chosen.
function readInWorker(what, planTextToRead, show) {
  scheduler.inWorker += 1;
  scheduler.reading = what;
  showBusy();
  const read = (binary) => readPlan({ plan: planTextToRead, binary, parts: SHOWN_PARTS })
    .then((answer) => (binary === state.binary ? answer : read(state.binary)));
  return read(state.binary).then((answer) => {
    scheduler.inWorker -= 1;
    const shown = show(answer);
    showBusy();
    return shown;
  });
}

function compute() {
  const serial = ++scheduler.serial;
  if (state.groups.length < WORKER_GROUPS) {
    showComputed(call('quorvex_plan', { plan: planText(), binary: state.binary, parts: SHOWN_PARTS }));
    return;
  }
  if (scheduler.workerComputing) {
    scheduler.again = true;
    return;
  }
  scheduler.workerComputing = true;
  readInWorker('worker', planText(), (answer) => {
    scheduler.workerComputing = false;
    if (scheduler.again) {
      scheduler.again = false;
      compute();
    } else if (serial === scheduler.serial) {
      showComputed(answer);
    }
  });
}
