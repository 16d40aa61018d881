#!/usr/bin/python3
"""Opens twelve-month quilm pages in headless Chromium and checks what a
reader sees: six rows of seven day cells per month, Sunday in the rightmost
column, holiday cells coloured apart from the others, under the embedded
sheet, the imported quilm.css and the alternate sheets; and on a page with
events (-e -L), every event shown inside its day's cell in the style of its
kind. Leaves screenshots in the output folder.

usage: browser_check.py QUILM CSS_DIR OUTPUT_DIR
Exit status 0 when every check holds, 1 when one fails, 2 for bad usage, 77
when Chromium, its driver or Selenium is missing (the line starting "SKIP:"
names which).

Chromium is Debian's, driven through its chromedriver by Debian's Selenium.
"""

import base64
import os
import shutil
import subprocess
import sys
import tempfile

import check_tally

SKIP = 77
SHEETS = ["quilm.css", "high_contrast.css", "colorful.css", "print.css"]

# What the page shows, measured in the browser: per month the rendered rows
# of day cells, and the colours of the kinds of cells.
MEASURE = """
const months = [];
for (const table of document.querySelectorAll('div.month_table table')) {
    const heads = [...table.querySelectorAll('th')].map((th) => {
        const box = th.getBoundingClientRect();
        return { text: th.textContent.trim(), left: box.left };
    });
    const rows = new Map();
    for (const td of table.querySelectorAll('td')) {
        const box = td.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0) continue;
        const top = Math.round(box.top);
        if (!rows.has(top)) rows.set(top, []);
        rows.get(top).push({ left: box.left, first: td.cellIndex === 0 });
    }
    months.push({ heads, rows: [...rows.values()] });
}
const look = (selector) => {
    const cell = document.querySelector(selector);
    if (!cell) return null;
    const style = getComputedStyle(cell);
    return { color: style.color, background: style.backgroundColor,
             weight: style.fontWeight, fontStyle: style.fontStyle };
};
return { direction: getComputedStyle(document.body).direction, months,
         holiday: look('td.holiday'), regular: look('td.regular'),
         outside: look('td.out_of_month') };
"""

# The event divisions of a page: per kind how many there are, how many are
# shown inside the box of their cell, and the look of the first.
EVENTS = """
const kinds = {};
for (const kind of ['parashat', 'omer', 'candles', 'havdalah']) {
    const divs = [...document.querySelectorAll('td div.' + kind)];
    const inside = divs.filter((div) => {
        const box = div.getBoundingClientRect();
        const cell = div.closest('td').getBoundingClientRect();
        return box.width > 0 && box.height > 0 && box.left >= cell.left - 1 &&
               box.right <= cell.right + 1 && box.top >= cell.top - 1 &&
               box.bottom <= cell.bottom + 1;
    });
    const style = divs.length ? getComputedStyle(divs[0]) : null;
    kinds[kind] = { count: divs.length, inside: inside.length,
                    color: style && style.color, size: style && style.fontSize };
}
return kinds;
"""

# The chosen sheet takes the place of the preferred one, as a browser's style
# menu does (Chromium has none: the sheet is made a persistent one). Calls
# back with whether the sheet loaded.
CHOOSE_SHEET = """
const [wanted, done] = arguments;
const link = [...document.querySelectorAll('link')].find((l) => l.title === wanted);
if (!link) { done(false); return; }
document.querySelector('style').remove();
for (const other of document.querySelectorAll('link')) {
    if (other !== link) other.remove();
}
link.addEventListener('load', () => done(true));
link.addEventListener('error', () => done(false));
link.removeAttribute('title');
link.rel = 'stylesheet';
"""

# The box of September (its title down to the end of its table), in page
# coordinates.
SEPTEMBER_BOX = """
const box = document.querySelectorAll('div.month_table')[8].getBoundingClientRect();
const title = document.querySelectorAll('div.gmonth')[8].getBoundingClientRect();
return { x: 0, y: title.top + window.scrollY, width: window.innerWidth,
         height: box.bottom - title.top + 4, scale: 1 };
"""


class Checks(check_tally.Checks):
    def layout(self, view, label):
        self.check(view["direction"] == "rtl", f"{label}: body direction is {view['direction']}")
        months = view["months"]
        self.check(len(months) == 12, f"{label}: {len(months)} months shown, not 12")
        for index, month in enumerate(months):
            name = f"{label}: month {index + 1}"
            rows = month["rows"]
            self.check(len(rows) == 6, f"{name}: {len(rows)} rows of day cells, not 6")
            for row in rows:
                self.check(len(row) == 7, f"{name}: a row of {len(row)} cells, not 7")
                rightmost = max(row, key=lambda cell: cell["left"])
                self.check(rightmost["first"], f"{name}: the Sunday cell is not the rightmost")
            heads = month["heads"]
            right_head = max(heads, key=lambda head: head["left"]) if heads else None
            self.check(right_head is not None and right_head["text"] == "Sunday",
                       f"{name}: Sunday is not the rightmost heading")
        self.check(view["holiday"] and view["regular"] and view["outside"],
                   f"{label}: kinds of cells missing")


def apart(a, b, allow_type):
    """A holiday cell differs from a regular day in colour (text or
    background); on paper, where colours may not print, in weight or style
    instead."""
    if not a or not b:
        return False
    if a["color"] != b["color"] or a["background"] != b["background"]:
        return True
    return allow_type and (a["weight"] != b["weight"] or a["fontStyle"] != b["fontStyle"])


def find_browser():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def start_driver(browser, profile):
    # Imported here so that a missing Selenium is a skip, not a traceback.
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    options = webdriver.ChromeOptions()
    options.binary_location = browser
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update",
             "--disable-sync", f"--user-data-dir={profile}", "--window-size=1100,900"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # Chromium refuses its sandbox as root
    for flag in flags:
        options.add_argument(flag)
    service = Service(executable_path=shutil.which("chromedriver"))
    return webdriver.Chrome(service=service, options=options)


def screenshot(driver, path, clip=None):
    """Writes a PNG of the whole page, or of `clip` in page coordinates."""
    if clip is None:
        size = driver.execute_script(
            "return { width: document.documentElement.scrollWidth,"
            " height: document.documentElement.scrollHeight };")
        clip = {"x": 0, "y": 0, "width": size["width"], "height": size["height"], "scale": 1}
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": True, "clip": clip})
    with open(path, "wb") as out:
        out.write(base64.b64decode(shot["data"]))


def set_media(driver, media):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": media})


def write_page(quilm, page_dir, name, args):
    html = subprocess.run([quilm, *args], check=True, stdout=subprocess.PIPE,
                          env={**os.environ, "LC_ALL": "C"}).stdout
    path = os.path.join(page_dir, name)
    with open(path, "wb") as out:
        out.write(html)
    return "file://" + path


def run_checks(driver, quilm, css_dir, out_dir, checks):
    # Pages and the sheets beside them, as a user would lay them out.
    page_dir = os.path.join(out_dir, "browser")
    os.makedirs(page_dir, exist_ok=True)
    for sheet in SHEETS:
        shutil.copyfile(os.path.join(css_dir, sheet), os.path.join(page_dir, sheet))
    embedded_url = write_page(quilm, page_dir, "year-embedded.html", ["-h", "2026"])
    imported_url = write_page(quilm, page_dir, "year-imported.html", ["-h", "-i", "2026"])

    driver.get(embedded_url)
    embedded = driver.execute_script(MEASURE)
    checks.layout(embedded, "embedded sheet")
    holiday = embedded["holiday"] or {}
    checks.check(holiday.get("color") == "rgb(153, 0, 0)",
                 f"embedded sheet: holiday colour {holiday.get('color')}")
    checks.check(apart(embedded["holiday"], embedded["regular"], False),
                 "embedded sheet: holiday cells look like regular ones")
    screenshot(driver, os.path.join(out_dir, "quilm-year.png"))
    screenshot(driver, os.path.join(out_dir, "quilm-september.png"),
               driver.execute_script(SEPTEMBER_BOX))

    driver.get(imported_url)
    imported = driver.execute_script(MEASURE)
    checks.layout(imported, "quilm.css")
    same = (imported["holiday"] == embedded["holiday"] and
            imported["regular"] == embedded["regular"])
    checks.check(same, "quilm.css: cells look different from the embedded sheet")

    # A year with its events in the day cells, embedded and imported sheet.
    for name, args in (("year-events.html", ["-h", "-e", "-L", "Jerusalem", "2026"]),
                       ("year-events-imported.html", ["-h", "-i", "-e", "-L", "Jerusalem",
                                                      "2026"])):
        driver.get(write_page(quilm, page_dir, name, args))
        checks.layout(driver.execute_script(MEASURE), name)
        kinds = driver.execute_script(EVENTS)
        for kind, seen in kinds.items():
            checks.check(seen["count"] > 0, f"{name}: no {kind} events")
            checks.check(seen["inside"] == seen["count"],
                         f"{name}: {seen['count'] - seen['inside']} {kind} events outside their cells")
        # The sheet's rules for the events hold: candle lighting in its colour.
        checks.check(kinds["candles"]["color"] == "rgb(119, 85, 0)",
                     f"{name}: candle lighting colour {kinds['candles']['color']}")
        if name == "year-events.html":
            screenshot(driver, os.path.join(out_dir, "quilm-events-september.png"),
                       driver.execute_script(SEPTEMBER_BOX))

    # The alternate sheets, each on its own.
    for title in ("High contrast", "Colorful", "Print"):
        driver.get(imported_url)
        found = driver.execute_async_script(CHOOSE_SHEET, title)
        checks.check(found, f"{title}: sheet not linked")
        if title == "Print":
            set_media(driver, "print")
        view = driver.execute_script(MEASURE)
        checks.layout(view, title)
        checks.check(apart(view["holiday"], view["regular"], title == "Print"),
                     f"{title}: holiday cells look like regular ones")
        name = "quilm-" + title.lower().replace(" ", "-") + ".png"
        driver.save_screenshot(os.path.join(out_dir, name))
        set_media(driver, "")


def main(argv):
    if len(argv) != 4:
        print("usage: browser_check.py QUILM CSS_DIR OUTPUT_DIR", file=sys.stderr)
        return 2
    quilm, css_dir, out_dir = argv[1:]
    browser = find_browser()
    if browser is None:
        print("SKIP: no chromium on PATH (Debian package chromium)")
        return SKIP
    if shutil.which("chromedriver") is None:
        print("SKIP: no chromedriver on PATH (Debian package chromium-driver)")
        return SKIP
    try:
        import selenium  # noqa: F401
    except ImportError as error:
        print(f"SKIP: Selenium missing (Debian package python3-selenium): {error}")
        return SKIP

    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="quilm-browser-") as profile:
        driver = start_driver(browser, profile)
        try:
            driver.set_script_timeout(30)
            run_checks(driver, quilm, css_dir, out_dir, checks)
        finally:
            driver.quit()
    print(f"screenshots in {out_dir}")
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
