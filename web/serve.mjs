// SPDX-License-Identifier: GPL-3.0-or-later
// Serves the site's folder on 127.0.0.1 at a free port and prints its address:
//   node web/serve.mjs SITE_DIR [PORT]
// Only GET and HEAD of files inside SITE_DIR (a link leading out of it is refused), with
// the types a browser needs for WebAssembly and a Content-Security-Policy that lets the
// pages load their own files and nothing else.
import { createServer } from "node:http";
import { createReadStream, promises as fsp } from "node:fs";
import path from "node:path";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
};
const policy =
  "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; object-src 'none'; base-uri 'none'";

const [siteArg, portArg] = process.argv.slice(2);
if (!siteArg) {
  console.error("usage: node web/serve.mjs SITE_DIR [PORT]");
  process.exit(2);
}
const site = await fsp.realpath(siteArg);

function refuse(res, status, text) {
  res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8" });
  res.end(text + "\n");
}

// The file a request names, or null: the path decoded once, no NUL, no "..", and the
// real path (links followed) still inside the site.
async function fileFor(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://127.0.0.1").pathname);
  } catch {
    return null;
  }
  if (name.includes("\0") || name.split("/").includes("..")) return null;
  let file = path.join(site, name);
  try {
    if ((await fsp.stat(file)).isDirectory()) file = path.join(file, "index.html");
    const real = await fsp.realpath(file);
    if (real !== site && !real.startsWith(site + path.sep)) return null;
    return (await fsp.stat(real)).isFile() ? real : null;
  } catch {
    return null;
  }
}

const server = createServer(async (req, res) => {
  if (req.method !== "GET" && req.method !== "HEAD") return refuse(res, 405, "Method not allowed");
  const file = await fileFor(req.url);
  if (!file) return refuse(res, 404, "Not found");
  res.writeHead(200, {
    "Content-Type": types[path.extname(file).toLowerCase()] ?? "application/octet-stream",
    "Content-Security-Policy": policy,
    "X-Content-Type-Options": "nosniff",
    "Cache-Control": "no-cache",
  });
  if (req.method === "HEAD") return res.end();
  createReadStream(file).on("error", () => res.destroy()).pipe(res);
});

server.listen(Number(portArg ?? 0), "127.0.0.1", () => {
  const { port } = server.address();
  console.log(`Serving ${siteArg} at http://127.0.0.1:${port}/ (Ctrl+C stops)`);
});
// A static server has nothing to finish: Ctrl+C ends it at once, idle connections too.
for (const signal of ["SIGINT", "SIGTERM"]) process.on(signal, () => process.exit(0));
