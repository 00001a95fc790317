// The module's bytes travel as base64 inside quorvex-engine.js. Browsers that decode base64
// natively do it in a fraction of the time of the runtime's character loop, which runs before
// anything can show; the others, and node, keep the runtime's own decoding.
function intArrayFromBase64(s) {
  if (typeof Uint8Array.fromBase64 == 'function') return Uint8Array.fromBase64(s);
  if (typeof ENVIRONMENT_IS_NODE == 'boolean' && ENVIRONMENT_IS_NODE) {
    var buf = Buffer.from(s, 'base64');
    return new Uint8Array(buf['buffer'], buf['byteOffset'], buf['byteLength']);
  }
  var decoded = decodeBase64(s);
  var bytes = new Uint8Array(decoded.length);
  for (var i = 0; i < decoded.length; ++i) bytes[i] = decoded.charCodeAt(i);
  return bytes;
}

// In a page or a worker the runtime would fetch the module's data: URL, which Chromium takes
// through its network service: the first figure came 130 ms later than with the bytes decoded
// here. The runtime's own way in node, where nothing is fetched.
function getBinaryPromise() {
  return Promise.resolve().then(function () { return getBinary(wasmBinaryFile); });
}
