#!/usr/bin/env python3
"""The web build in a real browser.

Headless Chromium, driven over the DevTools protocol (on a pipe), opens the page served from
127.0.0.1, compares what the canvas shows with the desktop build's picture of the same moment,
wins level 1 with real (trusted) mouse events, presses Next and compares level 2 with the
desktop's picture of it, goes to the menu and compares that too, hides the page (the app's pause), reloads it and
finds the won level and the play time saved; then, as a fresh player in a landscape window, wins
level 1 again by touch.

Exit codes: 0 passed, 1 failed, 77 skipped (no Chromium, or no web build and no library cache
to make one quickly; see the README's "Web build" section).

    browser/browser_test.py --desktop build/debug/puzzle-isle [--web-build build/web] [--keep DIR]
"""
import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = 77
VIEW_W, VIEW_H = 540, 960  # the browser window: half the phone's 1080 x 1920, so the canvas fills it
# Files the test puts next to the page, named for this run (two runs may share the web folder).
REF_3S, REF_LEVEL2, REF_MENU, REMOTE_CONFIG = (f"_test{os.getpid()}_{n}" for n in (
    "desktop_3s.png", "desktop_level2.png", "desktop_menu.png", "config.json"))
NEXT_AFTER = 3.0  # game seconds from level 1's winning stroke to Next, and from Next to the picture
SETTINGS_AFTER, MENU_AFTER = 1.0, 3.0  # from the settings button to Menu, and from Menu to the picture


class Failure(Exception):
    pass


def log(msg):
    print(f"browser_test: {msg}", flush=True)


def find_chromium():
    for name in (os.environ.get("PI_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


# ---------------------------------------------------------------- the page's server
# The page is served as ./web serves it (browser/serve.py: compressed, with its content types).
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import serve as web_server  # noqa: E402


class QuietHandler(web_server.Handler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# ---------------------------------------------------------------- DevTools protocol on a pipe
class Browser:
    """Chromium with --remote-debugging-pipe: commands go in on fd 3, answers and events come out
    on fd 4, each message JSON ending in a NUL byte."""

    def __init__(self, chromium, profile):
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        args = [chromium, "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
                "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions",
                "--disable-gpu", "--enable-unsafe-swiftshader", "--mute-audio",
                f"--window-size={VIEW_W},{VIEW_H}", "--force-device-scale-factor=1",
                "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root without it

        def wire():  # in the child: the pipe ends become fds 3 and 4 (dup2 clears close-on-exec)
            a, b = os.dup(to_child_r), os.dup(from_child_w)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self.stderr = open(os.path.join(profile + "-stderr.txt"), "wb")
        self.proc = subprocess.Popen(args, close_fds=False, preexec_fn=wire,
                                     stdout=subprocess.DEVNULL, stderr=self.stderr)
        os.close(to_child_r)
        os.close(from_child_w)
        self.buffer = b""
        self.next_id = 0
        self.events = []
        self.session = None

    def close(self):
        try:
            self.call("Browser.close", session=False, timeout=5)
        except Exception:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        for fd in (self.to_child, self.from_child):
            try:
                os.close(fd)
            except OSError:
                pass

    def _read_message(self, deadline):
        import select
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Failure("the browser did not answer in time")
            ready, _, _ = select.select([self.from_child], [], [], left)
            if ready:
                chunk = os.read(self.from_child, 1 << 20)
                if not chunk:
                    raise Failure("the browser closed its DevTools pipe (did it crash?)")
                self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(raw)

    def call(self, method, params=None, session=True, timeout=30):
        self.next_id += 1
        msg = {"id": self.next_id, "method": method, "params": params or {}}
        if session and self.session:
            msg["sessionId"] = self.session
        os.write(self.to_child, json.dumps(msg).encode() + b"\0")
        deadline = time.monotonic() + timeout
        while True:
            answer = self._read_message(deadline)
            if answer.get("id") == self.next_id:
                if "error" in answer:
                    raise Failure(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
            self.events.append(answer)

    def open_tab(self):
        """Opens a tab and makes it the one later calls go to; returns (target, session)."""
        target = self.call("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime", "Log"):
            self.call(f"{domain}.enable")
        return target, self.session

    def evaluate(self, expression, timeout=30):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout=timeout)
        if "exceptionDetails" in result:
            raise Failure(f"page error in {expression!r}: {result['exceptionDetails'].get('text')}"
                          f" {result['exceptionDetails'].get('exception', {}).get('description', '')}")
        return result["result"].get("value")

    def console_lines(self):
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                p = e["params"]
                lines.append(f"{p['type']}: " + " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"]))
            elif e.get("method") == "Runtime.exceptionThrown":
                lines.append("exception: " + json.dumps(e["params"]["exceptionDetails"])[:500])
            elif e.get("method") == "Log.entryAdded":
                lines.append(f"log: {e['params']['entry'].get('text')}")
        return lines

    def mouse(self, kind, x, y, buttons):
        self.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                "buttons": buttons, "clickCount": 1})

    def screenshot(self, clip):
        data = self.call("Page.captureScreenshot", {"format": "png", "clip": {**clip, "scale": 1}}, timeout=60)["data"]
        return base64.b64decode(data)


# ---------------------------------------------------------------- the steps
def wait_for(browser, what, predicate, timeout):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = browser.evaluate("typeof Module !== 'undefined' && Module.piStatus && Module.calledRun"
                                " ? Module.piStatus('CurrentLevel') : null")
        if last and predicate(last):
            return last
        time.sleep(0.1)
    raise Failure(f"timed out waiting for {what} (last status: {last})")


def world_to_page(rect, wx, wy):
    # The camera shows 20 world units of height, centred on the origin, on the 1080 x 1920 screen.
    px = 540 + wx * 96.0
    py = 960 - wy * 96.0
    return rect["x"] + px * rect["width"] / 1080.0, rect["y"] + py * rect["height"] / 1920.0


def level1_solution_text():
    with open(os.path.join(ROOT, "content", "Levels", "Level1.json")) as f:
        doc = json.load(f)
    found = []

    def walk(o):
        if isinstance(o, dict):
            if isinstance(o.get("solution"), str):
                found.append(o["solution"])
            for v in o.values():
                walk(v)
        elif isinstance(o, list):
            for v in o:
                walk(v)
    walk(doc)
    if not found:
        raise Failure("level 1 has no solution script")
    return found[0]


def level1_solution():
    points = []
    for line in level1_solution_text().splitlines():
        parts = line.split("#", 1)[0].split()
        if parts and parts[0] in ("press", "move"):
            points.append((parts[0], float(parts[1]), float(parts[2])))
    return points


def draw_level1(browser, rect, touch):
    """Draws level 1's solution stroke with trusted input events: the mouse, or one finger."""
    x = y = 0
    for kind, wx, wy in level1_solution():
        x, y = world_to_page(rect, wx, wy)
        if touch:
            browser.call("Input.dispatchTouchEvent", {"type": "touchStart" if kind == "press" else "touchMove",
                                                      "touchPoints": [{"x": x, "y": y, "id": 1}]})
        elif kind == "press":
            browser.mouse("mouseMoved", x, y, 0)
            browser.mouse("mousePressed", x, y, 1)
        else:
            browser.mouse("mouseMoved", x, y, 1)
        time.sleep(0.03)
    if touch:
        browser.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    else:
        browser.mouse("mouseReleased", x, y, 0)


def click_named(browser, rect, name, timeout=10):
    """Presses and releases the mouse on the game's button `name`, once it is shown."""
    deadline = time.monotonic() + timeout
    while True:
        at = browser.evaluate(f"Module.piPointOf({json.dumps(name)})")
        if at:
            break
        if time.monotonic() > deadline:
            raise Failure(f"no button named {name} on the page")
        time.sleep(0.1)
    x, y = rect["x"] + at[0] * rect["width"], rect["y"] + at[1] * rect["height"]
    browser.mouse("mouseMoved", x, y, 0)
    browser.mouse("mousePressed", x, y, 1)
    time.sleep(0.1)
    browser.mouse("mouseReleased", x, y, 0)


def game_time(browser):
    return browser.evaluate("Module.piStatus('').time")


def compare_canvas(browser, rect, keep, name, reference, min_close=0.93):
    """Screenshots the canvas into keep/name and compares it with the desktop picture `reference`
    (served next to the page)."""
    shot = browser.screenshot(rect)
    with open(os.path.join(keep, name), "wb") as f:
        f.write(shot)
    shot_url = "data:image/png;base64," + base64.b64encode(shot).decode()
    cmp = browser.evaluate(f"({COMPARE_JS})({json.dumps(shot_url)}, {json.dumps(reference)}, 270, 480)")
    log(f"{name} vs {reference}: {cmp['close']:.1%} of pixels alike, mean difference {cmp['meanDiff']:.1f}")
    # Raindrops and the hint hand move, so a few per cent may differ; a wrong layout, scale,
    # colour or a blank canvas differs almost everywhere.
    if cmp["close"] < min_close or cmp["meanDiff"] > 12:
        raise Failure(f"the page does not show what the desktop build shows (see {name} in {keep})")


def canvas_rect(browser):
    return browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                            " return {x: r.left, y: r.top, width: r.width, height: r.height}; })()")


def shoot_page(browser, path):
    with open(path, "wb") as f:
        f.write(browser.screenshot({"x": 0, "y": 0, "width": VIEW_W, "height": VIEW_H}))


def second_tab(browser, url, keep):
    """The page opened again in a second tab: it keeps off the save and offers to take the game
    over; taking it over stops the first tab, and the second one goes on from the same save."""
    first = browser.session
    target, second = browser.open_tab()
    browser.call("Emulation.setDeviceMetricsOverride",
                 {"width": VIEW_W, "height": VIEW_H, "deviceScaleFactor": 1, "mobile": False})
    log("opening the page in a second tab")
    browser.call("Page.navigate", {"url": url})
    deadline = time.monotonic() + 60
    button = None
    while button is None:
        if time.monotonic() > deadline:
            raise Failure("the second tab never said the game is open in another tab")
        time.sleep(0.2)
        button = browser.evaluate("(() => { const b = document.getElementById('btnPlayHere');"
                                  " if (!b) return null; const r = b.getBoundingClientRect();"
                                  " return {x: r.left + r.width / 2, y: r.top + r.height / 2,"
                                  " text: document.getElementById('status').textContent}; })()")
    status = browser.evaluate("Module.piStatus('CurrentLevel')")
    if status["started"]:
        raise Failure(f"the second tab started a game of its own on the same save: {status}")
    log(f"second tab: {button['text']!r}")
    shoot_page(browser, os.path.join(keep, "web_second_tab.png"))
    browser.mouse("mouseMoved", button["x"], button["y"], 0)
    browser.mouse("mousePressed", button["x"], button["y"], 1)
    browser.mouse("mouseReleased", button["x"], button["y"], 0)
    took = wait_for(browser, "the second tab to take the game over", lambda s: s["started"] and s["frame"] > 5, 60)
    if took["pref"] != 2:
        raise Failure(f"the second tab did not go on from the first one's save: {took}")
    browser.session = first
    gone = browser.evaluate("Module.piStatus('')")
    if not gone["handedOver"] or gone["syncing"]:
        raise Failure(f"the first tab did not hand the game over: {gone}")
    time.sleep(0.3)
    if browser.evaluate("Module.piStatus('').frame") != gone["frame"]:
        raise Failure("the first tab goes on running after handing the game over")
    if not browser.evaluate("!!document.getElementById('btnPlayHereAgain')"):
        raise Failure("the first tab does not say where the game went")
    log("the second tab took the game over; the first one stopped and says so")
    shoot_page(browser, os.path.join(keep, "web_handed_over.png"))
    browser.call("Target.closeTarget", {"targetId": target}, session=False)


LISTEN_JS = """
(async () => {
  const s = Module.SDL2, node = s.audio.scriptProcessorNode, an = s.audioContext.createAnalyser();
  an.fftSize = 2048;
  node.connect(an);
  const buf = new Float32Array(an.fftSize);
  let peak = 0;
  for (let i = 0; i < 30; i++) {
    await new Promise((ok) => setTimeout(ok, 50));
    an.getFloatTimeDomainData(buf);
    for (const v of buf) peak = Math.max(peak, Math.abs(v));
  }
  node.disconnect(an);
  return peak;
})()
"""


COMPARE_JS = """
(async (shotUrl, refUrl, w, h) => {
  const load = (u) => new Promise((ok, bad) => { const i = new Image(); i.onload = () => ok(i); i.onerror = bad; i.src = u; });
  const pixels = (img) => {
    const c = document.createElement('canvas'); c.width = w; c.height = h;
    const g = c.getContext('2d'); g.imageSmoothingQuality = 'high'; g.drawImage(img, 0, 0, w, h);
    return g.getImageData(0, 0, w, h).data;
  };
  const a = pixels(await load(shotUrl)), b = pixels(await load(refUrl));
  let close = 0, sum = 0, n = w * h;
  for (let i = 0; i < a.length; i += 4) {
    const d = Math.max(Math.abs(a[i] - b[i]), Math.abs(a[i + 1] - b[i + 1]), Math.abs(a[i + 2] - b[i + 2]));
    sum += d; if (d <= 24) close++;
  }
  return {close: close / n, meanDiff: sum / n};
})
"""


def run(args):
    chromium = find_chromium()
    if not chromium:
        log("skipped: no Chromium on PATH (install Debian's 'chromium' package, or set PI_CHROMIUM)")
        return SKIP
    web = os.path.abspath(args.web_build)
    deps = os.path.join(ROOT, "build", "web-deps", "prefix", "lib", "libSDL2.a")
    if os.path.exists(deps) and shutil.which("emcc"):
        # The library cache is there, so bringing the page up to date is an incremental build.
        log("building the web page (incremental)")
        env = dict(os.environ, NODE_PATH="/usr/share/nodejs")
        if not os.path.exists(os.path.join(web, "CMakeCache.txt")):
            subprocess.run(["cmake", "--preset", "web"], cwd=ROOT, env=env, check=True, stdout=subprocess.DEVNULL)
        r = subprocess.run(["cmake", "--build", web, "-j4"], cwd=ROOT, env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            print(r.stdout[-4000:])
            raise Failure("the web build failed")
    if not all(os.path.exists(os.path.join(web, f)) for f in ("index.html", "puzzle-isle.js", "puzzle-isle.wasm")):
        log(f"skipped: no web build in {web} and no library cache to make one (run ./web once)")
        return SKIP

    work = tempfile.mkdtemp(prefix="pi-browser-test-")
    keep = args.keep or work
    os.makedirs(keep, exist_ok=True)
    # The desktop build's picture of the same moment: a fresh start, 3 s of game time in.
    desktop_shot = os.path.join(keep, "desktop_3s.png")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    desktop = subprocess.run([args.desktop, "--headless", "--frames", "150", "--data-dir",
                              os.path.join(work, "desktop-data"), "--screenshot", desktop_shot],
                             check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    # Errors the desktop build logs on the same fresh start (a service not configured, say) are
    # the game's, not the page's.
    desktop_errors = {line.split("] [error] ", 1)[1].strip() for line in desktop.stderr.splitlines()
                      if "] [error] " in line}
    shutil.copy(desktop_shot, os.path.join(web, REF_3S))
    # And of level 2, 3 s after Next on level 1's win: the level switch, in the same save folder.
    to_level2 = level1_solution_text() + f"\nwait {NEXT_AFTER}\nclick btnNext\nwait {NEXT_AFTER}\n"
    # And of the menu, reached from level 2 through the settings panel.
    to_menu = to_level2 + f"click btnSetting\nwait {SETTINGS_AFTER}\nclick btnMenu\nwait {MENU_AFTER}\n"
    for name, script, ref in (("level2", to_level2, REF_LEVEL2), ("menu", to_menu, REF_MENU)):
        script_file = os.path.join(work, f"{name}.txt")
        with open(script_file, "w") as f:
            f.write(script)
        shot = os.path.join(keep, f"desktop_{name}.png")
        subprocess.run([args.desktop, "--headless", "--data-dir", os.path.join(work, f"desktop-{name}"), "--script",
                        script_file, "--screenshot", shot], check=True, env=env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        shutil.copy(shot, os.path.join(web, ref))

    server = serve(web)
    # This player's remote configuration is missing from the site: a log line, and the game goes on.
    url = f"http://127.0.0.1:{server.server_address[1]}/?config=_missing_config.json"
    missing_config = "remote config: cannot fetch http://127.0.0.1"
    browser = Browser(chromium, os.path.join(work, "profile"))
    try:
        browser.open_tab()
        browser.call("Emulation.setDeviceMetricsOverride",
                     {"width": VIEW_W, "height": VIEW_H, "deviceScaleFactor": 2, "mobile": False})
        log(f"opening {url}")
        browser.call("Page.navigate", {"url": url})
        wait_for(browser, "the game to start", lambda s: s["started"] and s["frame"] > 5, 90)
        # Level 1 is playable 2.5 s into a fresh start; look at it at 3 s, as the desktop picture does.
        status = wait_for(browser, "3 s of game time", lambda s: s["time"] >= 3.0, 60)
        rect = browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                " return {x: r.left, y: r.top, width: r.width, height: r.height}; })()")
        if abs(rect["width"] / rect["height"] - 1080 / 1920) > 0.01:
            raise Failure(f"the canvas lost the portrait aspect: {rect}")
        backing = browser.evaluate("(() => { const c = document.getElementById('canvas');"
                                   " return [c.width, c.height, devicePixelRatio]; })()")
        if abs(backing[0] - rect["width"] * backing[2]) > 2 or abs(backing[1] - rect["height"] * backing[2]) > 2:
            raise Failure(f"the canvas is not drawn at the pixel ratio: {backing} for {rect}")
        compare_canvas(browser, rect, keep, "web_3s.png", REF_3S)
        if status["pref"] not in (None, 1):
            raise Failure(f"a fresh start is not on level 1: {status}")

        # Win level 1: one real drag through its dots.
        draw_level1(browser, rect, touch=False)
        drawn_at = game_time(browser)
        log("level 1 drawn; waiting for the win to be saved")
        # Sound: the page's audio starts with the first real gesture, as browsers require.
        audio = browser.evaluate("(() => { const s = Module.SDL2; return s && s.audioContext ?"
                                 " {state: s.audioContext.state, open: !!s.audio} : null; })()")
        if not audio or audio["state"] != "running" or not audio["open"]:
            raise Failure(f"no sound after the drag: {audio}")
        # And it is not silence: the game's mix, listened to for a second and a half.
        peak = browser.evaluate(LISTEN_JS, timeout=10)
        log(f"the page's sound peaks at {peak:.3f} after the drag")
        if not peak or peak < 0.01:
            raise Failure(f"the page's sound is silent after the drag (peak {peak})")
        won = wait_for(browser, "level 1 to be won and saved",
                       lambda s: s["pref"] == 2 and not s["syncing"] and s["syncs"] > 0, 60)
        if won["syncFailures"]:
            raise Failure(f"saving to IndexedDB failed: {won}")
        shot = browser.screenshot(rect)
        with open(os.path.join(keep, "web_won.png"), "wb") as f:
            f.write(shot)

        # Next: level 2 is built in the page (its pictures drawn as they are first shown, the
        # browser build having no worker to draw them ahead) and looks as on the desktop.
        wait_for(browser, "the win to play out", lambda s: s["time"] >= drawn_at + NEXT_AFTER, 30)
        click_named(browser, rect, "btnNext")
        clicked_at = game_time(browser)
        wait_for(browser, "level 2 to settle", lambda s: s["time"] >= clicked_at + NEXT_AFTER, 30)
        compare_canvas(browser, rect, keep, "web_level2.png", REF_LEVEL2)

        # The menu, through the settings panel: another scene, loaded in the page.
        click_named(browser, rect, "btnSetting")
        clicked_at = game_time(browser)
        wait_for(browser, "the settings panel", lambda s: s["time"] >= clicked_at + SETTINGS_AFTER, 30)
        click_named(browser, rect, "btnMenu")
        clicked_at = game_time(browser)
        wait_for(browser, "the menu to settle", lambda s: s["time"] >= clicked_at + MENU_AFTER, 30)
        compare_canvas(browser, rect, keep, "web_menu.png", REF_MENU)

        # The page going away is the app's pause: play time and the rest are saved, then synced.
        syncs = won["syncs"]
        browser.evaluate("window.dispatchEvent(new Event('pagehide'))")
        paused = wait_for(browser, "the pause to be saved",
                          lambda s: s["paused"] and not s["syncing"] and s["syncs"] > syncs, 30)
        played = browser.evaluate("Module.piStatus('time_play').pref")
        if played is None or played < 3:
            raise Failure(f"the pause did not save the play time (time_play = {played}, {paused})")
        browser.evaluate("window.dispatchEvent(new Event('pageshow'))")
        wait_for(browser, "the game to resume", lambda s: not s["paused"], 10)

        log("reloading the page")
        browser.call("Page.reload", {"ignoreCache": True})
        time.sleep(0.5)
        again = wait_for(browser, "the game to start again", lambda s: s["started"] and s["frame"] > 5, 90)
        if again["pref"] != 2:
            raise Failure(f"the won level was not kept across the reload: {again}")
        kept = browser.evaluate("Module.piStatus('time_play').pref")
        if kept is None or kept < played:
            raise Failure(f"the play time saved on pause was lost in the reload ({kept} < {played})")
        log(f"after the reload the game is on level {again['pref']}, {kept} s played")
        t0, f0 = time.monotonic(), again["frame"]
        time.sleep(2)
        fps = (browser.evaluate("Module.piStatus('').frame") - f0) / (time.monotonic() - t0)
        log(f"{fps:.0f} frames a second in headless Chromium")
        second_tab(browser, url, keep)

        # A fresh player on another origin (its own IndexedDB), in a landscape window, with a finger:
        # the canvas stays portrait and fits the height, and touch reaches the game's one pointer.
        browser.call("Emulation.setDeviceMetricsOverride", {"width": 900, "height": 600, "deviceScaleFactor": 1,
                                                             "mobile": True})
        browser.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        # This player's page takes its remote configuration from a document on its own site,
        # read with the browser's fetch.
        with open(os.path.join(web, REMOTE_CONFIG), "w") as f:
            json.dump({"level_active_shop": 7, "ads_interval": "35"}, f)
        other = f"http://localhost:{server.server_address[1]}/?config={REMOTE_CONFIG}"
        log(f"opening {other} in a landscape window, playing by touch")
        browser.call("Page.navigate", {"url": other})
        time.sleep(0.5)
        fresh = wait_for(browser, "the game to start on the other origin", lambda s: s["started"] and s["time"] >= 3.0, 90)
        if fresh["pref"] not in (None, 1):
            raise Failure(f"the other origin shares saved data: {fresh}")
        rect = browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                " return {x: r.left, y: r.top, width: r.width, height: r.height}; })()")
        if abs(rect["height"] - 600) > 1 or abs(rect["x"] + rect["width"] / 2 - 450) > 1 or \
                abs(rect["width"] / rect["height"] - 1080 / 1920) > 0.01:
            raise Failure(f"the canvas does not fit a landscape window in portrait: {rect}")
        # Here the canvas holds fewer pixels than the frame, so the frame is scaled down to it; the
        # canvas sits half a pixel off the page's grid, so every outline differs a little.
        compare_canvas(browser, rect, keep, "web_landscape_3s.png", REF_3S, min_close=0.85)
        tuned = wait_for(browser, "the remote configuration to be applied",
                         lambda s: browser.evaluate("Module.piStatus('level_active_shop').pref") == 7, 30)
        if browser.evaluate("Module.piStatus('ads_interval').pref") != 35:
            raise Failure(f"the remote configuration was applied only in part: {tuned}")
        log("remote configuration fetched from the page's site and applied")
        # IndexedDB refuses every write from here (a full disk, say): the game goes on, says so
        # once, tries again every few seconds rather than every frame, and catches up once it can.
        browser.evaluate("(() => { const real = Module.FS.syncfs; Module.piRealSyncfs = real;"
                         " Module.FS.syncfs = (populate, done) => setTimeout(() => done(new Error('disk full')), 0); })()")
        draw_level1(browser, rect, touch=True)
        wait_for(browser, "level 1 to be won by touch", lambda s: s["pref"] == 2 and s["syncFailures"] > 0, 30)
        log("level 1 won by touch")
        time.sleep(2)
        failing = browser.evaluate("Module.piStatus('')")
        if failing["syncFailures"] > 2:
            raise Failure(f"a failing IndexedDB is tried again every frame: {failing}")
        browser.evaluate("Module.FS.syncfs = Module.piRealSyncfs")
        wait_for(browser, "the save to catch up once IndexedDB works again",
                 lambda s: s["syncs"] > failing["syncs"] and not s["syncing"], 30)
        log(f"with IndexedDB failing the game went on ({failing['syncFailures']} failed syncs in 2 s), then caught up")

        lines = browser.console_lines()
        if not any(missing_config in l and "HTTP 404" in l for l in lines):
            raise Failure("a missing remote configuration was not reported")
        failed_sync = ("could not write saved data to IndexedDB", "syncing to IndexedDB failed")
        if sum("could not write saved data to IndexedDB" in l for l in lines) != 1:
            raise Failure("a streak of failed syncs is not reported exactly once")
        errors = [l for l in lines if l.startswith(("error", "exception")) and missing_config not in l and
                  not any(f in l for f in failed_sync) and
                  not ("] [error] " in l and l.split("] [error] ", 1)[1].strip() in desktop_errors)]
        if errors:
            raise Failure("the page logged errors:\n  " + "\n  ".join(errors[:20]))
        return 0
    except Failure:
        print("\n".join("  console " + l for l in browser.console_lines()[-60:]))
        raise
    finally:
        browser.close()
        server.shutdown()
        for ref in (REF_3S, REF_LEVEL2, REF_MENU, REMOTE_CONFIG):
            try:
                os.remove(os.path.join(web, ref))
            except OSError:
                pass
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--desktop", required=True, help="the desktop game binary (for the reference picture)")
    ap.add_argument("--web-build", default=os.path.join(ROOT, "build", "web"))
    ap.add_argument("--keep", help="keep the screenshots in this folder")
    args = ap.parse_args()
    try:
        return run(args)
    except Failure as e:
        log(f"FAILED: {e}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
