// The page's side of the program's window, which Qt draws on a canvas that says nothing to a
// screen reader and takes no text from an on-screen keyboard.
//
// - The mirror: the program sends its windows' accessibility tree (ui/platform/pagemirror_web.cpp)
//   to veldranoPage.mirror(), and this file keeps one element per accessible object over the
//   canvas, where it is drawn, with its ARIA role, name, value and states; veldranoPage.focus()
//   moves the page's focus to the element of the window's focus, and veldranoPage.announce()
//   speaks a result in the live region. A text box is a real input, numeric for the program's
//   one-line boxes (all of them take numbers): a tap on it raises the on-screen keyboard, and
//   what that keyboard or an input method commits is typed into the window as keys are.
// - Keys: the focus being on the mirror's elements, their keys are handed on to the canvas,
//   where Qt listens; the ones Qt takes do nothing else.
// - Touch: a tap goes to the window as Qt's touch; a finger that moves scrolls, as a wheel would,
//   what is under it (a list, a text, the window in its scroll area when the screen is small).
//   A tap beside a control smaller than 24 CSS pixels lands on it, so that every control is a
//   target of at least 24 pixels.
'use strict';
window.veldranoPage = (() => {
  const app = document.getElementById('app');
  const canvas = document.getElementById('qtcanvas');
  const mirror = document.getElementById('mirror');
  const live = document.getElementById('announce');

  const elements = new Map(); // id: element
  const shown = new Map(); // id: the node last shown
  let targets = []; // the places of the controls a tap reaches: {x, y, w, h}
  const ACTIONABLE = new Set(['button', 'checkbox', 'radio', 'combobox', 'textbox', 'tab',
    'option', 'scrollbar', 'slider', 'spinbutton', 'link', 'menuitem', 'treeitem']);
  const MIN_TARGET = 24; // CSS pixels
  let composing = false; // an input method composes in the focused input

  // A text is a label, as the window's are to a screen reader on the desktop.
  function kindOf(node) {
    if (node.role === 'text')
      return 'label';
    if (node.role === 'textbox')
      return node.multiline ? 'textarea' : 'input';
    // An editable drop-down: its box is the element.
    return node.role === 'combobox' && 'caret' in node ? 'input' : 'div';
  }

  function elementOf(node) {
    const kind = kindOf(node);
    let element = elements.get(node.id);
    if (element && element.localName === kind)
      return element;
    if (element)
      element.remove();
    element = document.createElement(kind);
    if (kind === 'input') {
      element.type = 'text';
      element.inputMode = 'decimal';
      element.autocomplete = 'off';
      element.spellcheck = false;
    }
    if (kind === 'textarea')
      element.spellcheck = false;
    element.dataset.id = node.id;
    elements.set(node.id, element);
    return element;
  }

  function attribute(element, name, value) {
    if (value === undefined || value === null || value === '')
      element.removeAttribute(name);
    else if (element.getAttribute(name) !== String(value))
      element.setAttribute(name, value);
  }

  // The element's own text: a label's words, a drop-down's choice; in a span of its own before
  // the elements of its children.
  function ownText(element, text) {
    let span = element.firstElementChild;
    if (!text) {
      if (span && span.classList.contains('text'))
        span.remove();
      return;
    }
    if (!span || !span.classList.contains('text')) {
      span = document.createElement('span');
      span.className = 'text';
      element.prepend(span);
    }
    if (span.textContent !== text)
      span.textContent = text;
  }

  function apply(element, node, box) {
    const style = element.style;
    style.left = `${node.x - box.x}px`;
    style.top = `${node.y - box.y}px`;
    style.width = `${Math.max(node.w, 1)}px`;
    style.height = `${Math.max(node.h, 1)}px`;
    const editable = element.localName === 'input' || element.localName === 'textarea';
    attribute(element, 'role', node.role === 'text' || (editable && node.role === 'textbox')
      ? null : node.role);
    // Named as a screen reader names it on the desktop: by what labels it where something does
    // (ui::spokenName); a text by its own words otherwise.
    attribute(element, 'aria-label', node.label || (node.role === 'text' ? null : node.name));
    attribute(element, 'aria-description', node.description);
    attribute(element, 'aria-disabled', node.disabled ? 'true' : null);
    attribute(element, 'aria-checked', node.checkable
      ? (node.mixed ? 'mixed' : String(!!node.checked)) : null);
    attribute(element, 'aria-selected', node.selectable ? String(!!node.selected) : null);
    attribute(element, 'aria-expanded', node.expandable ? String(!!node.expanded) : null);
    attribute(element, 'aria-modal', node.modal ? 'true' : null);
    attribute(element, 'aria-valuenow', node.now);
    attribute(element, 'aria-valuemin', node.min);
    attribute(element, 'aria-valuemax', node.max);
    attribute(element, 'tabindex', node.focusable ? '-1' : null);
    // Left alone while an input method composes in it: the window has not had the text yet.
    if (editable && !(composing && document.activeElement === element)) {
      element.readOnly = !!node.readonly;
      const value = node.value || '';
      element.dataset.value = value;
      if (element.value !== value)
        element.value = value;
      if (document.activeElement === element && 'caret' in node)
        element.setSelectionRange(node.caret, node.caret);
    } else {
      ownText(element, node.role === 'text' ? node.name
        : node.role === 'combobox' || node.role === 'option' || node.role === 'cell'
          ? node.value || (node.role === 'combobox' ? '' : node.name) : '');
    }
  }

  // The index of a container's first element of a child: after its own text.
  function firstKid(container) {
    const first = container.firstElementChild;
    return first && first.classList.contains('text') ? 1 : 0;
  }

  // Removes the elements of a container from `at` on: what is gone from the window.
  function prune(container, at) {
    while (container.children.length > at)
      container.lastElementChild.remove();
  }

  // Builds or updates the elements of `nodes` in `container` from its child `at` on, in their
  // order; `box` is the place they are positioned from. Returns the index after the last.
  function render(nodes, container, box, seen, at) {
    for (const node of nodes) {
      seen.add(node.id);
      const element = elementOf(node);
      apply(element, node, box);
      shown.set(node.id, node);
      if (ACTIONABLE.has(node.role) && node.w > 0 && node.h > 0)
        targets.push({ x: node.x, y: node.y, w: node.w, h: node.h });
      // Moved only when out of place: a move would take the focus from it.
      if (container.children[at] !== element)
        container.insertBefore(element, container.children[at] || null);
      at++;
      if (element.localName === 'input' || element.localName === 'textarea')
        at = render(node.kids || [], container, box, seen, at); // an input holds no elements
      else
        prune(element, render(node.kids || [], element, node, seen, firstKid(element)));
    }
    return at;
  }

  function mirrored(json, modal) {
    const windows = JSON.parse(json);
    const seen = new Set();
    targets = [];
    prune(mirror, render(windows, mirror, { x: 0, y: 0 }, seen, 0));
    for (const id of [...elements.keys()]) {
      if (!seen.has(id)) {
        elements.get(id).remove();
        elements.delete(id);
        shown.delete(id);
      }
    }
    // While a box waits for an answer the rest of the window is out of reach, as on screen.
    for (const node of windows)
      elements.get(node.id).inert = !!modal && node.id !== modal;
    // The focus may have moved before the tree did (back from a box that was still modal), or
    // its element have gone: the page's focus is the window's again.
    const element = elements.get(focused);
    if (element && document.activeElement !== element)
      focus(focused);
  }

  function focus(id) {
    const element = elements.get(id);
    if (!element || !element.isConnected) {
      canvas.focus({ preventScroll: true });
      return;
    }
    if (document.activeElement !== element)
      element.focus({ preventScroll: true });
    const node = shown.get(id);
    if (node && 'caret' in node && element.setSelectionRange)
      element.setSelectionRange(node.caret, node.caret);
  }

  // Spoken once: set after the region is emptied, so a text equal to the last one is spoken too.
  let pendingAnnouncement = 0;
  function announce(text) {
    live.textContent = '';
    clearTimeout(pendingAnnouncement);
    pendingAnnouncement = setTimeout(() => { live.textContent = text; }, 100);
  }

  // Keys of the mirror's elements go to the canvas, as typed there; what Qt takes does nothing
  // more. An input method's keys while it composes, and the on-screen keyboards' keys that name
  // no key, are left to the input: what they commit comes as text.
  function keyCopy(type, init) {
    return new KeyboardEvent(type, { bubbles: true, cancelable: true, ...init });
  }
  let untaken = null; // a character Qt did not take, which the input then inserts itself
  function forward(event) {
    if (event.isComposing || event.keyCode === 229 || event.key === 'Process' ||
        event.key === 'Unidentified')
      return;
    const copy = keyCopy(event.type, {
      key: event.key, code: event.code, location: event.location, repeat: event.repeat,
      ctrlKey: event.ctrlKey, shiftKey: event.shiftKey, altKey: event.altKey,
      metaKey: event.metaKey });
    canvas.dispatchEvent(copy);
    if (copy.defaultPrevented)
      event.preventDefault();
    if (event.type === 'keydown')
      untaken = copy.defaultPrevented || event.key.length !== 1 ? null : event.key;
  }
  function press(key) {
    canvas.dispatchEvent(keyCopy('keydown', { key }));
    canvas.dispatchEvent(keyCopy('keyup', { key }));
  }
  function type(text) {
    for (const character of text)
      press(character);
  }
  // The input shows the window's text again; the window's answer follows in the next tree.
  function restore(input) {
    if (input.value !== input.dataset.value)
      input.value = input.dataset.value || '';
  }
  mirror.addEventListener('keydown', forward, true);
  mirror.addEventListener('keyup', forward, true);
  mirror.addEventListener('input', event => {
    const input = event.target;
    if (input.localName !== 'input' || event.isComposing ||
        event.inputType === 'insertCompositionText')
      return;
    if (event.inputType === 'insertText' && event.data === untaken)
      untaken = null; // the key's own character: Qt had it already
    else if (event.inputType === 'insertText' || event.inputType === 'insertReplacementText')
      type(event.data || '');
    else if (event.inputType === 'deleteContentBackward')
      press('Backspace');
    else if (event.inputType === 'deleteContentForward')
      press('Delete');
    restore(input); // a paste reaches the window through Qt's own clipboard events
  });
  mirror.addEventListener('compositionstart', () => { composing = true; });
  mirror.addEventListener('compositionend', event => {
    composing = false;
    type(event.data || '');
    restore(event.target);
  });

  // Touch. Nothing of it reaches Qt's own touch handling directly (its touches would scroll
  // nothing and press what a swipe starts on): a tap is handed to it again as a touch that
  // does not move, a finger that moves becomes wheel steps at the place it started.
  const TAP_SLOP = 8; // CSS pixels a finger may move and still tap
  const WHEEL_PER_PIXEL = 2; // Qt scrolls half a pixel per wheel unit of a pixel's step
  let finger = null;
  let replaying = false;

  function place(touch) {
    const rect = canvas.getBoundingClientRect();
    return { x: touch.clientX - rect.left, y: touch.clientY - rect.top };
  }

  // The point inside the control the tap is meant for: the control under it, else one whose
  // place grown to MIN_TARGET around its middle holds it (the nearest), else the point itself.
  function aimed(point) {
    let best = null;
    let bestDistance = Infinity;
    for (const t of targets) {
      const dx = Math.max(t.x - point.x, 0, point.x - (t.x + t.w - 1));
      const dy = Math.max(t.y - point.y, 0, point.y - (t.y + t.h - 1));
      if (dx === 0 && dy === 0)
        return point;
      const reachX = Math.max(0, (MIN_TARGET - t.w) / 2);
      const reachY = Math.max(0, (MIN_TARGET - t.h) / 2);
      const distance = Math.hypot(dx, dy);
      if (dx <= reachX && dy <= reachY && distance < bestDistance) {
        best = t;
        bestDistance = distance;
      }
    }
    if (!best)
      return point;
    const inset = (from, length, at) => Math.min(Math.max(at, from + Math.min(2, length / 2)),
      from + length - 1 - Math.min(2, length / 2));
    return { x: inset(best.x, best.w, point.x), y: inset(best.y, best.h, point.y) };
  }

  function replay(type, point, identifier) {
    const rect = canvas.getBoundingClientRect();
    const clientX = rect.left + point.x;
    const clientY = rect.top + point.y;
    const touch = new Touch({ identifier, target: canvas, clientX, clientY,
      pageX: clientX + window.scrollX, pageY: clientY + window.scrollY,
      screenX: clientX, screenY: clientY, radiusX: 1, radiusY: 1, force: 1 });
    const touches = type === 'touchend' ? [] : [touch];
    replaying = true;
    try {
      canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true,
        touches, targetTouches: touches, changedTouches: [touch] }));
    } finally {
      replaying = false;
    }
  }

  function wheel(at, dx, dy) {
    const rect = canvas.getBoundingClientRect();
    canvas.dispatchEvent(new WheelEvent('wheel', { bubbles: true, cancelable: true,
      clientX: rect.left + at.x, clientY: rect.top + at.y, deltaMode: WheelEvent.DOM_DELTA_PIXEL,
      deltaX: dx * WHEEL_PER_PIXEL, deltaY: dy * WHEEL_PER_PIXEL }));
  }

  function onTouch(event) {
    if (replaying)
      return;
    event.stopPropagation();
    event.preventDefault();
    if (event.type === 'touchstart') {
      const touch = event.touches.length === 1 ? event.touches[0] : null;
      finger = touch && { identifier: touch.identifier, start: place(touch), last: place(touch),
        panning: false };
      return;
    }
    const touch = finger && Array.from(event.changedTouches)
      .find(t => t.identifier === finger.identifier);
    if (!touch)
      return;
    const now = place(touch);
    if (event.type === 'touchmove') {
      if (!finger.panning && Math.hypot(now.x - finger.start.x, now.y - finger.start.y) > TAP_SLOP)
        finger.panning = true;
      if (finger.panning) {
        const dx = finger.last.x - now.x;
        const dy = finger.last.y - now.y;
        // One direction a step, as a wheel turns: Qt scrolls a view along the larger one.
        if (dx)
          wheel(finger.start, dx, 0);
        if (dy)
          wheel(finger.start, 0, dy);
      }
      finger.last = now;
      return;
    }
    const tapped = event.type === 'touchend' && !finger.panning;
    finger = null;
    if (tapped) {
      const point = aimed(now);
      replay('touchstart', point, touch.identifier);
      replay('touchend', point, touch.identifier);
    }
  }
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    app.addEventListener(type, onTouch, { capture: true, passive: false });

  // Once Qt has the canvas: it made it editable for its clipboard, which would have a tap raise
  // a text keyboard and take what it commits; the mirror's inputs take text instead. A click
  // gives the canvas the page's focus: it goes back to the window's focus.
  function started() {
    canvas.contentEditable = 'false';
    canvas.addEventListener('focus', () => {
      const element = document.querySelector('#mirror [data-id]:focus');
      if (!element && focused)
        setTimeout(() => focus(focused), 0);
    });
  }
  let focused = '';

  return {
    mirror: mirrored,
    focus: id => { focused = id; focus(id); },
    announce,
    started,
  };
})();
