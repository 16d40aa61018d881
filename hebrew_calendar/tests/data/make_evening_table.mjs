// Writes evenings.tsv, the independent table of the event tests: for each
// run of quilm -e below, the Torah portion days, the days of the Omer and
// the times of candle lighting and havdalah that @hebcal/core (a peer
// calendar, with its own NOAA sun code) gives for the same place and rules.
// usage: npm install @hebcal/core && node make_evening_table.mjs > evenings.tsv
import {HebrewCalendar, Location} from '@hebcal/core';

const places = {
  jerusalem: [31.778, 35.235, 'Asia/Jerusalem'],
  'new york': [40.713, -74.006, 'America/New_York'],
  helsinki: [60.170, 24.938, 'Europe/Helsinki'],
  'buenos aires': [-34.604, -58.382, 'America/Argentina/Buenos_Aires'],
};

// [place, diaspora, candle minutes, havdalah (minutes, or degrees with d), month, year]
const runs = [
  ['jerusalem', false, 40, '8.5d', 4, 2026],
  ['jerusalem', false, 40, '8.5d', 5, 2026],
  ['jerusalem', false, 40, '8.5d', 9, 2026],
  ['jerusalem', false, 40, '8.5d', 10, 2026],
  ['new york', true, 18, '8.5d', 3, 2026],
  ['new york', true, 18, '8.5d', 4, 2026],
  ['new york', true, 18, '8.5d', 9, 2026],
  ['new york', true, 18, '8.5d', 10, 2026],
  ['new york', true, 18, '8.5d', 11, 2026],
  // 9 Av 5785 is a Sunday: the fast begins on Saturday night
  ['new york', true, 18, '8.5d', 8, 2025],
  ['new york', true, 18, '8.5d', 8, 2027],
  // In June the sun stays above 8.5 degrees below the horizon at Helsinki
  ['helsinki', true, 18, '8.5d', 6, 2026],
  ['helsinki', true, 18, '50', 6, 2026],
  ['helsinki', true, 18, '8.5d', 12, 2026],
  ['buenos aires', true, 18, '8.5d', 9, 2026],
  ['buenos aires', true, 30, '42', 12, 2026],
];

const clock = (date, zone) =>
  new Intl.DateTimeFormat('en-GB', {timeZone: zone, hour: '2-digit', minute: '2-digit',
                                    hourCycle: 'h23'}).format(date);

for (const [name, diaspora, candles, havdalah, month, year] of runs) {
  const [latitude, longitude, zone] = places[name];
  const options = ['-e', '-L', name];
  if (diaspora) options.push('-d');
  options.push('-b', String(candles), '-m', havdalah, String(month), String(year));
  console.log(`run\t${options.join('\t')}`);
  const settings = {
    start: new Date(year, month - 1, 1),
    end: new Date(year, month, 0),
    location: new Location(latitude, longitude, !diaspora, zone, name, ''),
    candlelighting: true, sedrot: true, omer: true, il: !diaspora,
    candleLightingMins: candles,
  };
  if (havdalah.endsWith('d')) settings.havdalahDeg = Number(havdalah.slice(0, -1));
  else settings.havdalahMins = Number(havdalah);
  for (const event of HebrewCalendar.calendar(settings)) {
    const day = event.getDate().greg().getDate();
    const kind = event.constructor.name;
    if (kind === 'ParshaEvent') console.log(`${day}\tparashat\t`);
    else if (kind === 'OmerEvent') console.log(`${day}\tomer\t${event.omer}`);
    else if (kind === 'CandleLightingEvent') console.log(`${day}\tcandles\t${clock(event.eventTime, zone)}`);
    else if (kind === 'HavdalahEvent') console.log(`${day}\thavdalah\t${clock(event.eventTime, zone)}`);
  }
}
