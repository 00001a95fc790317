#!/usr/bin/env node
// The engine's WebAssembly memory after it reads one plan, as the page asks for it: a fresh
// engine per run, since the memory grows and never shrinks, so its size after the call is the
// call's peak.
//
// Usage: node bench/web/engine-memory.js ENGINE PLAN [PARTS]
//   ENGINE  build/wasm/site/quorvex-engine.js
//   PLAN    a plan file, e.g. the largest accepted one that bench/plan/largest-plan.py prints
//   PARTS   the answer's parts, comma-separated (table,groups,canonical); '' for none,
//           to measure the reading alone; without, all
// A plan refused is reported on standard error, and its figures still printed (with the
// reason as "refused"), with exit status 1: bench/plan/hostile-plans.py --engine measures
// refusals.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const [enginePath, planPath, parts] = process.argv.slice(2);
const partsGiven = process.argv.length > 4;
if (!enginePath || !planPath) {
  console.error('usage: engine-memory.js ENGINE PLAN [PARTS]');
  process.exit(2);
}

const MiB = 1024 * 1024;
require(path.resolve(enginePath))().then((engine) => {
  const request = { plan: fs.readFileSync(planPath, 'utf8'), binary: false };
  if (partsGiven) request.parts = parts.split(',').filter((part) => part);
  const before = engine.HEAP8.buffer.byteLength;
  // Through the heap as the page passes it: a plan of megabytes does not fit the stack.
  const json = JSON.stringify(request);
  const size = engine.lengthBytesUTF8(json) + 1;
  const pointer = engine._malloc(size);
  engine.stringToUTF8(json, pointer, size);
  const started = process.hrtime.bigint();
  const answer = engine.UTF8ToString(engine._quorvex_plan(pointer));
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  engine._free(pointer);
  const error = answer.startsWith('{"error"') ? JSON.parse(answer).error : null;
  if (error) console.error('refused: ' + error);
  console.log(JSON.stringify({
    parts: partsGiven ? parts : 'all',
    answer_mib: +(Buffer.byteLength(answer) / MiB).toFixed(1),
    memory_before_mib: +(before / MiB).toFixed(1),
    memory_after_mib: +(engine.HEAP8.buffer.byteLength / MiB).toFixed(1),
    ms: Math.round(ms),
    ...(error ? { refused: error } : {}),
  }));
  if (error) process.exit(1);
});
