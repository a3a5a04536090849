// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft's page of the browser edition in Debian's chromium, driven as a user drives
// it: the start-up folder's simulations are listed beside the window, each sample
// chosen there opens, Calc flies it and the panels read what `zeniloft-cli run` gives
// on the desktop for the same file; the flight is drawn on the graph's canvas; a motor
// chosen in the window's list flies in place of the file's; the page asks for nothing
// but the site's own files.
//   node zeniloft_page_test.mjs SITE_DIR DESKTOP_ZENILOFT_CLI DESKTOP_WORK_DIR NODE_MODULES
// DESKTOP_WORK_DIR holds the desktop build's MASTER.MOT and samples (data/work).
// Exit 77 (a skip for ctest) without a web build, chromium, or playwright-core.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, copyFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import assert from "node:assert/strict";
import { serve_site, recorded_page } from "./page_support.mjs";

const [site, desktop_cli, work, modules] = process.argv.slice(2).map((a) => path.resolve(a));
const chromium_path = "/usr/bin/chromium";
const skip = (why) => {
  console.log(`zeniloft_page_test: ${why}: skipped`);
  process.exit(77);
};
if (!existsSync(path.join(site, "zeniloft.wasm"))) skip(`no web build in ${site}`);
if (!existsSync(path.join(work, "MASTER.MOT"))) skip(`no MASTER.MOT in ${work}`);
if (!existsSync(chromium_path)) skip("no chromium");
if (!existsSync(path.join(modules, "playwright-core"))) skip(`no playwright-core in ${modules} (npm ci)`);
if (Number(process.versions.node.split(".")[0]) < 20) skip("playwright-core needs Node 20");
const { chromium } = createRequire(path.join(modules, "x.js"))("playwright-core");

const samples = ["CLUSTER.ZNL", "SINGLE.ZNL", "THREESTG.ZNL", "TWOSTAGE.ZNL"];
// What the desktop shows for each sample, run in a scratch copy of its folder.
const scratch = mkdtempSync(path.join(os.tmpdir(), "zeniloft-page-"));
const expected = {};
try {
  for (const f of ["MASTER.MOT", ...samples]) copyFileSync(path.join(work, f), path.join(scratch, f));
  for (const f of samples)
    expected[f] = JSON.parse(execFileSync(desktop_cli, ["run", f], { cwd: scratch })).panels;
} finally {
  rmSync(scratch, { recursive: true, force: true });
}

const { origin, server } = await serve_site(site);

const browser = await chromium.launch({ executablePath: chromium_path, args: ["--no-sandbox"] });
let failed = false;
try {
  const { page, requests, errors, dialogs } = await recorded_page(browser);
  await page.goto(`${origin}/zeniloft.html`);
  await page.waitForSelector("#open-file:not([disabled])");
  const shown = (name) =>
    page.$eval(`[data-name="${name}"]`, (e) => (e.matches("input, textarea") ? e.value : e.textContent));
  // The flight graph's canvas: how many of its pixels differ from its top-left pixel.
  const inked = () =>
    page.$eval("[data-name=Picture3] canvas", (c) => {
      const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4)
        if (d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2]) ++n;
      return n;
    });

  const picture = () => page.$eval("[data-name=Picture3] canvas", (c) => c.toDataURL());

  const listed = await page.$$eval("#open-file option", (o) => o.map((e) => e.value).filter((v) => v));
  assert.deepEqual(listed, samples);
  // Start-up found the folder's MASTER.MOT: its motors fill the window's list.
  assert.ok((await page.$$eval("[data-name=motordes] option", (o) => o.length)) > 10);

  for (const sample of samples) {
    await page.selectOption("#open-file", sample);
    assert.equal(await page.$eval("#open-file", (s) => s.value), "", "the list is back at its prompt");
    const before = await picture();
    await page.click("[data-name=button_calc]");
    assert.notEqual(await picture(), before, `${sample}: the flight is drawn on the graph`);
    assert.ok((await inked()) > 100, `${sample}: the graph holds a curve`);
    for (const [name, text] of Object.entries(expected[sample]))
      assert.equal(await shown(name), text, `${sample}: ${name}`);
  }

  // A motor chosen in the list goes to burn 1 with its ">" button and Calc flies it:
  // SINGLE.ZNL on a B6 in place of its C6 stays lower.
  await page.selectOption("#open-file", "SINGLE.ZNL");
  assert.equal(await shown("motor(0)"), "C6");
  await page.selectOption("[data-name=motordes]", "EST B6");
  await page.click("[data-name='button_input(0)']");
  assert.equal(await shown("motor(0)"), "B6");
  await page.click("[data-name=button_calc]");
  const on_b6 = parseFloat(await shown("max_alt"));
  assert.ok(on_b6 > 0 && on_b6 < parseFloat(expected["SINGLE.ZNL"].max_alt), `B6: ${on_b6}`);

  // The page's opener takes base names of the folder's simulations only.
  for (const name of ["../rocketry/SINGLE.ZNL", "/rocketry/SINGLE.ZNL", "MASTER.MOT", ""])
    assert.equal(await page.evaluate((n) => Module.zeniloftOpen(n), name), false, name);
  assert.equal(await page.evaluate(() => Module.zeniloftOpen("CLUSTER.ZNL")), true);

  assert.deepEqual(dialogs, []);
  assert.deepEqual(errors, []);
  const asked = [...new Set(requests.map((u) => new URL(u)).map((u) => `${u.origin}${u.pathname}`))];
  const own = ["webview.css", "webview.js", "zeniloft.data", "zeniloft.html", "zeniloft.js"]
    .concat(["zeniloft.wasm", "zeniloft_page.js"])
    .map((f) => `${origin}/${f}`);
  assert.deepEqual(asked.sort(), own);
  console.log("zeniloft_page_test: passed");
} catch (e) {
  failed = true;
  console.error(e);
} finally {
  await browser.close();
  server.kill();
}
process.exit(failed ? 1 : 0);
