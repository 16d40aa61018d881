// Opens twelve-month quilm pages in headless Chromium and checks what a
// reader sees: six rows of seven day cells per month, Sunday in the rightmost
// column, holiday cells coloured apart from the others, under the embedded
// sheet, the imported quilm.css and the alternate sheets. Leaves screenshots
// in the output folder.
//
// usage: node browser_check.mjs QUILM CSS_DIR OUTPUT_DIR
// Exit status 0 when every check holds, 1 when one fails, 77 when Chromium
// or playwright-core is missing.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const SKIP = 77;
const [quilm, cssDir, outDir] = process.argv.slice(2);
if (!quilm || !cssDir || !outDir) {
    console.error('usage: node browser_check.mjs QUILM CSS_DIR OUTPUT_DIR');
    process.exit(2);
}

function findOnPath(names) {
    for (const dir of (process.env.PATH || '').split(':')) {
        for (const name of names) {
            const candidate = path.join(dir || '.', name);
            try {
                fs.accessSync(candidate, fs.constants.X_OK);
                return candidate;
            } catch {
                // not here
            }
        }
    }
    return null;
}

const browserPath = findOnPath(['chromium', 'chromium-browser']);
if (!browserPath) {
    console.log('SKIP: no chromium on PATH');
    process.exit(SKIP);
}
let chromium;
try {
    ({ chromium } = await import('playwright-core'));
} catch (error) {
    console.log(`SKIP: playwright-core not installed (npm ci): ${error.message}`);
    process.exit(SKIP);
}

// Pages and the sheets beside them, as a user would lay them out.
const pageDir = path.join(outDir, 'browser');
fs.mkdirSync(pageDir, { recursive: true });
for (const sheet of ['quilm.css', 'high_contrast.css', 'colorful.css', 'print.css']) {
    fs.copyFileSync(path.join(cssDir, sheet), path.join(pageDir, sheet));
}
function writePage(name, args) {
    const html = execFileSync(quilm, args, { env: { ...process.env, LC_ALL: 'C' } });
    const file = path.join(pageDir, name);
    fs.writeFileSync(file, html);
    return 'file://' + file;
}
const embeddedUrl = writePage('year-embedded.html', ['-h', '2026']);
const importedUrl = writePage('year-imported.html', ['-h', '-i', '2026']);

let passed = 0;
let failed = 0;
function check(condition, what) {
    if (condition) {
        passed++;
    } else {
        failed++;
        console.log(`FAIL: ${what}`);
    }
}

// What the page shows, measured in the browser: per month the rendered rows
// of day cells, and the colours of the kinds of cells.
function measure() {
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
        return {
            color: style.color,
            background: style.backgroundColor,
            weight: style.fontWeight,
            fontStyle: style.fontStyle,
        };
    };
    return {
        direction: getComputedStyle(document.body).direction,
        months,
        holiday: look('td.holiday'),
        regular: look('td.regular'),
        outside: look('td.out_of_month'),
    };
}

function checkLayout(view, label) {
    check(view.direction === 'rtl', `${label}: body direction is ${view.direction}`);
    check(view.months.length === 12, `${label}: ${view.months.length} months shown, not 12`);
    view.months.forEach((month, index) => {
        const name = `${label}: month ${index + 1}`;
        check(month.rows.length === 6, `${name}: ${month.rows.length} rows of day cells, not 6`);
        for (const row of month.rows) {
            check(row.length === 7, `${name}: a row of ${row.length} cells, not 7`);
            const rightmost = row.reduce((a, b) => (b.left > a.left ? b : a));
            check(rightmost.first, `${name}: the Sunday cell is not the rightmost`);
        }
        const sunday = month.heads.find((h) => h.text === 'Sunday');
        const rightHead = month.heads.reduce((a, b) => (b.left > a.left ? b : a));
        check(sunday && rightHead === sunday, `${name}: Sunday is not the rightmost heading`);
    });
    check(view.holiday && view.regular && view.outside, `${label}: kinds of cells missing`);
}

// A holiday cell differs from a regular day in colour (text or background);
// on paper, where colours may not print, in weight or style instead.
function apart(a, b, allowType) {
    if (a.color !== b.color || a.background !== b.background) return true;
    return allowType && (a.weight !== b.weight || a.fontStyle !== b.fontStyle);
}

const launchOptions = {
    executablePath: browserPath,
    headless: true,
    // Playwright adds --no-sandbox itself when the sandbox is off: only as root.
    chromiumSandbox: typeof process.getuid === 'function' && process.getuid() !== 0,
    args: [
        '--headless',
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
    ],
};
const browser = await chromium.launch(launchOptions);
try {
    const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });

    await page.goto(embeddedUrl);
    const embedded = await page.evaluate(measure);
    checkLayout(embedded, 'embedded sheet');
    check(embedded.holiday.color === 'rgb(153, 0, 0)',
        `embedded sheet: holiday colour ${embedded.holiday.color}`);
    check(apart(embedded.holiday, embedded.regular, false),
        'embedded sheet: holiday cells look like regular ones');
    await page.screenshot({ path: path.join(outDir, 'quilm-year.png'), fullPage: true });
    const september = await page.evaluate(() => {
        const box = document.querySelectorAll('div.month_table')[8].getBoundingClientRect();
        const title = document.querySelectorAll('div.gmonth')[8].getBoundingClientRect();
        return { x: 0, y: title.top + window.scrollY, width: window.innerWidth,
            height: box.bottom - title.top + 4 };
    });
    await page.screenshot({ path: path.join(outDir, 'quilm-september.png'), clip: september,
        fullPage: true });

    await page.goto(importedUrl);
    const imported = await page.evaluate(measure);
    checkLayout(imported, 'quilm.css');
    check(JSON.stringify(imported.holiday) === JSON.stringify(embedded.holiday) &&
        JSON.stringify(imported.regular) === JSON.stringify(embedded.regular),
        'quilm.css: cells look different from the embedded sheet');

    // The alternate sheets, each on its own.
    for (const title of ['High contrast', 'Colorful', 'Print']) {
        await page.goto(importedUrl);
        const found = await page.evaluate((wanted) => {
            // The chosen sheet takes the place of the preferred one, as a
            // browser's style menu does (Chromium has none: the sheet is made
            // a persistent one).
            const link = [...document.querySelectorAll('link')].find((l) => l.title === wanted);
            if (!link) return false;
            document.querySelector('style').remove();
            for (const other of document.querySelectorAll('link')) {
                if (other !== link) other.remove();
            }
            return new Promise((resolve) => {
                link.addEventListener('load', () => resolve(true));
                link.addEventListener('error', () => resolve(false));
                link.removeAttribute('title');
                link.rel = 'stylesheet';
            });
        }, title);
        check(found, `${title}: sheet not linked`);
        if (title === 'Print') await page.emulateMedia({ media: 'print' });
        const view = await page.evaluate(measure);
        checkLayout(view, title);
        check(view.holiday && view.regular && apart(view.holiday, view.regular, title === 'Print'),
            `${title}: holiday cells look like regular ones`);
        const file = `quilm-${title.toLowerCase().replace(' ', '-')}.png`;
        await page.screenshot({ path: path.join(outDir, file), fullPage: false });
        await page.emulateMedia({ media: 'screen' });
    }
} finally {
    await browser.close();
}

console.log(`screenshots in ${outDir}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
