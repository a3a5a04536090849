// SPDX-License-Identifier: GPL-3.0-or-later
// What every page test sets up: the site served by web/serve.mjs on a free local port,
// and a page that records its requests, its script errors and the dialogs it raised
// (each answered with OK).
import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

// Starts the server on `site`; resolves to its origin and the server's process.
export async function serve_site(site) {
  const serve = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../web/serve.mjs");
  const server = spawn(process.execPath, [serve, site], { stdio: ["ignore", "pipe", "inherit"] });
  const port = await new Promise((resolve, reject) => {
    let out = "";
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const found = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) resolve(Number(found[1]));
    });
    server.on("exit", (code) => reject(new Error(`server ended with ${code}`)));
  });
  return { origin: `http://127.0.0.1:${port}`, server };
}

// A new page of `browser` with what it requested, the errors of its scripts and the
// messages of its dialogs.
export async function recorded_page(browser) {
  const page = await browser.newPage();
  const requests = [];
  const errors = [];
  const dialogs = [];
  page.on("request", (r) => requests.push(r.url()));
  page.on("pageerror", (e) => errors.push(e.message));
  page.on("dialog", async (d) => {
    dialogs.push(d.message());
    await d.accept();
  });
  return { page, requests, errors, dialogs };
}
