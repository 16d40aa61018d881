// Writes parasha.tsv, the weekly portions of an independent calendar
// (@hebcal/core), for every Saturday of the Hebrew years 5660..5861
// (1899-09-05 .. 2101-09-23, all of Gregorian 1900..2100), both schedules.
//
// usage: cd FOLDER_WITH_HEBCAL && node .../make_parasha.mjs  (the folder
// where `npm install @hebcal/core` was run)
//
// One line per Hebrew year: the year, the Julian day of its first Saturday,
// then the readings of its Saturdays in order in the Israel schedule and in
// the diaspora schedule, space-separated: 0 for a Saturday without a portion,
// N for portion N (1 Bereshit .. 54), N-M for two portions read together.
import {writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const {HebrewCalendar, getSedra} = await import(
    pathToFileURL(join(process.cwd(), 'node_modules/@hebcal/core/dist/esm/index.js')).href);
// The library's Hebrew date type, taken from the first event of a year.
const HebrewDate =
    HebrewCalendar.calendar({year: 5786, isHebrewYear: true})[0].getDate().constructor;

const kRataDieToJulianDay = 1721424.5;

function reading(sedra, date) {
  const r = sedra.lookup(date);
  if (r.chag) return '0';
  return Array.isArray(r.num) ? r.num.join('-') : String(r.num);
}

const lines = ['# hebrew_year\tfirst_saturday_jd\tisrael\tdiaspora'];
for (let year = 5660; year <= 5861; ++year) {
  const first = new HebrewDate(1, 'Tishrei', year).onOrAfter(6);
  const end = new HebrewDate(1, 'Tishrei', year + 1).abs();
  const schedules = [true, false].map((il) => {
    const sedra = getSedra(year, il);
    const out = [];
    for (let abs = first.abs(); abs < end; abs += 7) out.push(reading(sedra, new HebrewDate(abs)));
    return out.join(' ');
  });
  lines.push([year, first.abs() + kRataDieToJulianDay + 0.5, ...schedules].join('\t'));
}
const here = dirname(fileURLToPath(import.meta.url));
writeFileSync(join(here, 'parasha.tsv'), lines.join('\n') + '\n');
