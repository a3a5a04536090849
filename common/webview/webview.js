// SPDX-License-Identifier: GPL-3.0-or-later
// Routes what the user does on a page to the form model (FormPage::on_event through
// Module.webviewEvent); the model decides what each control then shows, so the
// browser's own handling of a click, key or choice is stopped wherever the model acts.
"use strict";
(() => {
  // An element the model focuses while it brings the page in step raises focusin at
  // once, inside that call: the model has already moved the focus, so it is not sent.
  let busy = false;
  const call = (what, index, number = 0, text = "") => {
    if (busy) return;
    busy = true;
    try {
      Module.webviewEvent(what, index, number, text);
    } finally {
      busy = false;
    }
  };
  const controlOf = (target) => (target instanceof Element ? target.closest("[data-control]") : null);
  const indexOf = (control) => Number(control.getAttribute("data-control"));
  const editable = (c) => c.tagName === "TEXTAREA" || (c.tagName === "INPUT" && c.type === "text");
  let keysHeld = "";

  document.addEventListener("click", (e) => {
    const menu = e.target instanceof Element ? e.target.closest("[data-menu]") : null;
    if (menu) {
      e.preventDefault();
      call("menu", Number(menu.getAttribute("data-menu")));
      return;
    }
    call("close-menus", -1);
    const c = controlOf(e.target);
    if (!c || c.disabled || c.tagName === "SELECT") return;
    if (!editable(c)) e.preventDefault();
    call("click", indexOf(c));
  });
  document.addEventListener("dblclick", (e) => {
    const c = controlOf(e.target);
    if (c && !c.disabled) call("dblclick", indexOf(c));
  });
  document.addEventListener("focusin", (e) => {
    const c = controlOf(e.target);
    if (c) call("focus", indexOf(c));
  });
  document.addEventListener("pointerdown", (e) => {
    keysHeld = e.shiftKey ? "shift" : e.ctrlKey || e.metaKey ? "ctrl" : "";
  });
  document.addEventListener("change", (e) => {
    const c = controlOf(e.target);
    if (c && c.tagName === "SELECT") call("select", indexOf(c), c.selectedIndex, keysHeld);
  });
  document.addEventListener("input", (e) => {
    const c = controlOf(e.target);
    if (c && editable(c)) call("edit", indexOf(c), 0, c.value);
  });
  document.addEventListener("keydown", (e) => {
    if (e.key === "F1" || e.key === "F4") {
      e.preventDefault();
      call("shortcut", -1, 0, e.key);
      return;
    }
    // Escape closes an open menu, as a window's menu bar does.
    if (e.key === "Escape") call("close-menus", -1);
    const c = controlOf(e.target);
    if (!c || e.ctrlKey || e.metaKey || e.altKey) return;
    let code = 0;
    if (e.key.length === 1) code = e.key.charCodeAt(0);
    else if (e.key === "Backspace") code = 8;
    else if (e.key === "Enter") code = 13;
    else if (e.key === "Escape") code = 27;
    if (code === 0 || code > 255) return;
    if (editable(c)) {
      e.preventDefault();
      const at = c.selectionStart ?? c.value.length;
      call("key", indexOf(c), code, at === c.value.length ? "" : String(at));
      const caret = Math.max(0, Math.min(c.value.length, code === 8 ? at - 1 : at + 1));
      if (document.activeElement === c) c.setSelectionRange(caret, caret);
    } else if (code === 13 || code === 27) {
      e.preventDefault();
      call("key", indexOf(c), code);
    }
  });
})();
