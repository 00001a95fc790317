// The module's bytes travel inside quorvex-engine.js as a string of one character per byte (see
// pack-module.py), not as emscripten's base64: gzip finds the module's repeats in such a string
// as in the module itself, and the page is 22 KB smaller gzipped. A character's low byte is the
// byte; the few bytes a JavaScript string cannot hold as they are come 256 higher.
function intArrayFromBase64(s) {
  var bytes = new Uint8Array(s.length);
  for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i);
  return bytes;
}

// In a page or a worker the runtime would fetch the module's data: URL, which Chromium takes
// through its network service: the first figure came 130 ms later than with the bytes decoded
// here. The runtime's own way in node, where nothing is fetched.
function getBinaryPromise() {
  return Promise.resolve().then(function () { return getBinary(wasmBinaryFile); });
}
