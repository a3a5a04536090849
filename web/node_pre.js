// SPDX-License-Identifier: GPL-3.0-or-later
// Put in front of each command-line tool's loader (--pre-js). Node 18 and later have
// fetch, which the loader would use on the .wasm file's path and fail on (Node 20 then
// ends with a long trace unless started with --no-experimental-fetch): the tool's .wasm
// beside its .js is read from the disk instead, so both ways of starting it work.
if (typeof require === "function" && typeof __filename === "string") {
  Module["wasmBinary"] = require("fs").readFileSync(__filename.replace(/\.js$/, ".wasm"));
}
