// The bridge to the WebAssembly engine, and the second copy of it that reads large plans in a
// worker.

// The request goes through the engine's heap, not its stack: a plan of thousands of groups
// is megabytes of text.
function call(name, request) {
  return callEngine(engine, name, request);
}

// Self-contained: the plan worker below runs it from its own source text.
function callEngine(module, name, request) {
  const json = JSON.stringify(request || {});
  const size = module.lengthBytesUTF8(json) + 1;
  const pointer = module._malloc(size);
  try {
    module.stringToUTF8(json, pointer, size);
    // Safe to parse: the engine writes every figure as a string.
    return JSON.parse(module.UTF8ToString(module['_' + name](pointer)));
  } finally {
    module._free(pointer);
  }
}

// A plan of thousands of groups takes the engine seconds to read. It is read by a second copy
// of the engine in a worker, made from a Blob of the engine's own code because a page opened
// from a file may not load a worker script from a file; the page meanwhile stays usable.
// Where a worker cannot be made, the page reads the plan itself.
const planWorker = {
  thread: undefined, // made at the first reading; null where no worker can be made
  lastId: 0,
  calls: new Map(), // id -> { request, resolve }, until the worker answers
};

function workerMain() {
  const ready = QuorvexEngine();
  self.onmessage = (event) => {
    const { id, language, request } = event.data;
    ready.then((module) => {
      callEngine(module, 'quorvex_set_language', { language });
      self.postMessage({ id, answer: callEngine(module, 'quorvex_plan', request) });
    });
  };
}

function startPlanWorker() {
  planWorker.thread = null;
  try {
    const source = 'var _scriptDir;\nvar QuorvexEngine = ' + QuorvexEngine.toString() + ';\n' +
      callEngine.toString() + '\n(' + workerMain.toString() + ')();\n';
    const url = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    const thread = new Worker(url);
    URL.revokeObjectURL(url);
    thread.onmessage = (event) => {
      const pending = planWorker.calls.get(event.data.id);
      planWorker.calls.delete(event.data.id);
      if (pending) pending.resolve(event.data.answer);
    };
    // A worker that fails to start leaves its calls to the page.
    thread.onerror = (event) => {
      event.preventDefault();
      planWorker.thread = null;
      for (const pending of planWorker.calls.values()) pending.resolve(call('quorvex_plan', pending.request));
      planWorker.calls.clear();
    };
    planWorker.thread = thread;
  } catch (e) {
    planWorker.thread = null;
  }
}

// The engine's answer to a plan request, read in the worker where there is one.
function readPlan(request) {
  if (planWorker.thread === undefined) startPlanWorker();
  if (!planWorker.thread) return Promise.resolve(call('quorvex_plan', request));
  const id = ++planWorker.lastId;
  return new Promise((resolve) => {
    planWorker.calls.set(id, { request, resolve });
    planWorker.thread.postMessage({ id, language: $('language').value, request });
  });
}
