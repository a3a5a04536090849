// SPDX-License-Identifier: GPL-3.0-or-later
// zeniloft's page: the list of the start-up folder's simulations beside the window.
// Choosing one opens it as File > Open opens the file chosen in its dialog. Runs
// before zeniloft.js, which takes the Module object made here.
"use strict";
var Module = typeof Module !== "undefined" ? Module : {};
Module.postRun = [].concat(Module.postRun || [], () => {
  const select = document.getElementById("open-file");
  select.replaceChildren();
  const prompt = document.createElement("option");
  prompt.value = "";
  prompt.textContent = "(choose a file)";
  select.append(prompt);
  for (const name of Module.zeniloftFiles()) {
    const option = document.createElement("option");
    option.value = name;
    option.textContent = name; // a file name is shown as text, never as markup
    select.append(option);
  }
  select.disabled = false;
  select.addEventListener("change", () => {
    if (select.value !== "") Module.zeniloftOpen(select.value);
    // Back to the prompt, so that the same file can be opened again.
    select.value = "";
  });
});
