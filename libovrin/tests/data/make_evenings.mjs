// Writes the evenings with candle lighting or havdalah of an independent
// calendar (@hebcal/core) for the places of make_sun_times.py, 2025..2026,
// in both schedules, to standard output; make_sun_times.py adds the times.
//
// usage: cd FOLDER_WITH_HEBCAL && node .../make_evenings.mjs > /tmp/evenings.txt
//   (the folder where `npm install @hebcal/core` was run)
//
// One line per evening: place, schedule (0 Israel, 1 diaspora), date,
// C (candle lighting) or H (havdalah), and @hebcal/core's time (seconds
// since the epoch), which tells candles before sunset from those at
// nightfall.
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath, pathToFileURL} from 'node:url';

const {HebrewCalendar, Location} = await import(
    pathToFileURL(join(process.cwd(), 'node_modules/@hebcal/core/dist/esm/index.js')).href);

const here = dirname(fileURLToPath(import.meta.url));
const places = readFileSync(join(here, 'places.tsv'), 'utf8')
                   .split('\n')
                   .filter((line) => line && !line.startsWith('#'))
                   .map((line) => line.split('\t'));

for (const [name, lat, lon, zone, candles, havdalahMinutes] of places) {
  for (const diaspora of [0, 1]) {
    const location = new Location(Number(lat), Number(lon), !diaspora, zone, name, 'XX');
    const options = {
      start: new Date(2025, 0, 1),
      end: new Date(2026, 11, 31),
      location,
      il: !diaspora,
      candlelighting: true,
      candleLightingMins: Number(candles),
    };
    if (Number(havdalahMinutes) > 0) options.havdalahMins = Number(havdalahMinutes);
    else options.havdalahDeg = 8.5;
    for (const e of HebrewCalendar.calendar(options)) {
      const kind = {'Candle lighting': 'C', 'Havdalah': 'H'}[e.getDesc()];
      if (!kind || !e.eventTime) continue;
      const d = e.getDate().greg();
      const date = [d.getFullYear(), d.getMonth() + 1, d.getDate()].join('-');
      console.log([name, diaspora, date, kind, e.eventTime.getTime() / 1000].join('\t'));
    }
  }
}
