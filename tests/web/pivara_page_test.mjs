// SPDX-License-Identifier: GPL-3.0-or-later
// pivara's page of the browser edition in Debian's chromium, driven as a user drives
// it: Calc without a design asks for the nose, a nose shape chosen from the Settings
// menu gets its check mark, a design typed box by box and Calc give the very captions
// pivara-cli gives for it on the desktop, F1 answers with a message, and the page asks
// for nothing but the site's own files.
//   node pivara_page_test.mjs SITE_DIR DESKTOP_PIVARA_CLI NODE_MODULES
// Exit 77 (a skip for ctest) without a web build, chromium, or playwright-core.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { createRequire } from "node:module";
import path from "node:path";
import assert from "node:assert/strict";
import { serve_site, recorded_page } from "./page_support.mjs";

const [site, desktop_cli, modules] = process.argv.slice(2).map((a) => path.resolve(a));
const chromium_path = "/usr/bin/chromium";
const skip = (why) => {
  console.log(`pivara_page_test: ${why}: skipped`);
  process.exit(77);
};
if (!existsSync(path.join(site, "pivara.wasm"))) skip(`no web build in ${site}`);
if (!existsSync(chromium_path)) skip("no chromium");
if (!existsSync(path.join(modules, "playwright-core"))) skip(`no playwright-core in ${modules} (npm ci)`);
if (Number(process.versions.node.split(".")[0]) < 20) skip("playwright-core needs Node 20");
const { chromium } = createRequire(path.join(modules, "x.js"))("playwright-core");

// The design, as the boxes are named and as pivara-cli takes it.
const design = [
  ["dia_nose", "1"], ["len_nose", "3"], ["num_fins", "4"], ["dist_fins", "10"], ["root", "2"],
  ["tip", "1"], ["span", "1.5"], ["sweep", "1"], ["dia_fins", "1"],
];
const expected = JSON.parse(
  execFileSync(desktop_cli, ["calc", "--nose", "ogive", ...design.map(([n, v]) => `${n}=${v}`)]),
).captions;

const { origin, server } = await serve_site(site);

const browser = await chromium.launch({ executablePath: chromium_path, args: ["--no-sandbox"] });
let failed = false;
try {
  const { page, requests, errors, dialogs } = await recorded_page(browser);
  await page.goto(`${origin}/pivara.html`);
  await page.waitForSelector("[data-name=calc]");
  const shown = (name) =>
    page.$eval(`[data-name="${name}"]`, (e) => (e.matches("input, textarea") ? e.value : e.textContent));

  await page.click("[data-name=calc]");
  assert.equal(await shown("comments"), "Nose diameter required!");

  await page.click("[data-menu] >> text=Settings");
  await page.click("[data-name=menu_ogive]");
  await page.click("[data-menu] >> text=Settings");
  assert.equal(await shown("menu_ogive"), "\u2713 Ogive");
  assert.equal(await shown("menu_cone"), "Cone");
  await page.keyboard.press("Escape");

  for (const [name, value] of design) {
    await page.click(`[data-name="${name}"]`);
    await page.keyboard.type(value);
  }
  await page.click("[data-name=calc]");
  for (const [name, text] of Object.entries(expected)) assert.equal(await shown(name), text, name);
  assert.equal(await shown("comments"), "");

  await page.keyboard.press("F1");
  assert.equal(dialogs.length, 1);
  assert.match(dialogs[0], /^Help\n/);

  assert.deepEqual(errors, []);
  const asked = [...new Set(requests.map((u) => new URL(u)))].map((u) => `${u.origin}${u.pathname}`);
  assert.deepEqual(
    [...new Set(asked)].sort(),
    ["pivara.html", "pivara.js", "pivara.wasm", "webview.css", "webview.js"].map((f) => `${origin}/${f}`),
  );
  console.log("pivara_page_test: passed");
} catch (e) {
  failed = true;
  console.error(e);
} finally {
  await browser.close();
  server.kill();
}
process.exit(failed ? 1 : 0);
