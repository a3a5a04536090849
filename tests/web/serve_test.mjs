// SPDX-License-Identifier: GPL-3.0-or-later
// web/serve.mjs, the server of scripts/web: it serves the files of the site folder with
// their types and the Content-Security-Policy, and nothing outside that folder, however
// the path is written or wherever a link inside it points.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, mkdirSync, writeFileSync, symlinkSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import http from "node:http";

const server_script = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../web/serve.mjs");
const top = mkdtempSync(path.join(tmpdir(), "serve-test-"));
const site = path.join(top, "site");
let server;
let port;

// A raw request, so that the path reaches the server exactly as written.
function get(target, method = "GET") {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, method, path: target }, (res) => {
      let body = "";
      res.setEncoding("latin1");
      res.on("data", (chunk) => (body += chunk));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body }));
    });
    req.on("error", reject);
    req.end();
  });
}

before(async () => {
  mkdirSync(path.join(site, "sub"), { recursive: true });
  writeFileSync(path.join(site, "index.html"), "<p>start</p>");
  writeFileSync(path.join(site, "sub", "index.html"), "<p>sub</p>");
  writeFileSync(path.join(site, "tool.wasm"), "\0asm");
  writeFileSync(path.join(top, "secret.txt"), "not for the web");
  symlinkSync(path.join(top, "secret.txt"), path.join(site, "leak.txt"));
  symlinkSync(top, path.join(site, "up"));
  server = spawn(process.execPath, [server_script, site], { stdio: ["ignore", "pipe", "inherit"] });
  // The server prints its address once it listens.
  port = await new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const found = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolve(Number(found[1]));
    });
    server.on("exit", (code) => reject(new Error(`server ended with ${code}: ${out}`)));
  });
});

after(() => {
  server?.kill();
  rmSync(top, { recursive: true, force: true });
});

test("files of the site with their type and the policy", async () => {
  for (const [target, body, type] of [
    ["/", "<p>start</p>", "text/html; charset=utf-8"],
    ["/index.html", "<p>start</p>", "text/html; charset=utf-8"],
    ["/sub/", "<p>sub</p>", "text/html; charset=utf-8"],
    ["/tool.wasm", "\0asm", "application/wasm"],
  ]) {
    const r = await get(target);
    assert.equal(r.status, 200, target);
    assert.equal(r.body, body, target);
    assert.equal(r.headers["content-type"], type, target);
    assert.match(r.headers["content-security-policy"], /^default-src 'self';/, target);
    assert.equal(r.headers["x-content-type-options"], "nosniff", target);
  }
});

test("nothing outside the site, however asked", async () => {
  for (const target of [
    "/../secret.txt",
    "/%2e%2e/secret.txt",
    "/sub/..%2f..%2fsecret.txt",
    "/leak.txt",
    "/up/secret.txt",
    "/index.html%00.txt",
    "/%E0%A4%A",
    "/missing.html",
  ]) {
    const r = await get(target);
    assert.equal(r.status, 404, target);
    assert.ok(!r.body.includes("not for the web"), target);
  }
});

test("only GET and HEAD", async () => {
  assert.equal((await get("/", "HEAD")).status, 200);
  assert.equal((await get("/", "HEAD")).body, "");
  for (const method of ["POST", "PUT", "DELETE"]) assert.equal((await get("/", method)).status, 405, method);
});
