// The map's tile server and a geocoding service answering "reverse" and "search" in
// Nominatim's JSON shape, over TLS, on 127.0.0.1 and a free port.
//   node servidor.js <certificate.pem> <key.pem> <tile.png>
// Prints "listening on 127.0.0.1:<port>" once it takes connections.
//
// Tiles: /tile/<z>/<x>/<y>.png. A tile whose column plus row leaves 1 when divided by 4
// is damaged (bytes of its image data changed, so its checksum fails) the first time it
// is asked.
// reverse: the address names the position; some latitudes play a failure:
//   11.11111111 never answers, 22.22222222 answers text that is not JSON,
//   33.33333333 answers the service's {"error": ...}, 44.44444444 answers status 500,
//   55.55555555 answers after 1.5 seconds.
// search: "nada" finds nothing, "roto" answers an object instead of an array,
//   "lento" answers after 1.5 seconds, "sin coordenadas" finds a place whose lat is null
//   and lon missing; anything else finds two places, the first at 18.5001889,-88.296146.
// /estadisticas: tiles asked (times per "z/x/y"), the tiles' last User-Agent, and every
//   geocoding request (path, query as sent, parsed query, headers, HTTP version).
const https = require('https');
const fs = require('fs');

const [certFile, keyFile, pngFile] = process.argv.slice(2);
const png = fs.readFileSync(pngFile);
const damagedPng = Buffer.from(png);
for (let i = damagedPng.length >> 1; i < damagedPng.length - 16; i += 7) damagedPng[i] ^= 0x5a;
const tiles = {};
let tileAgent = '';
const requests = [];

function send(res, status, type, body) {
  res.writeHead(status, {'Content-Type': type});
  res.end(body);
}
const json = (res, value) => send(res, 200, 'application/json; charset=utf-8', JSON.stringify(value));
const later = (fn) => setTimeout(fn, 1500);

function reverse(q, res) {
  const lat = q.get('lat');
  const lon = q.get('lon');
  switch (lat) {
    case '11.11111111': return; // the connection stays open, silent
    case '22.22222222': return send(res, 200, 'text/html', '<html>mantenimiento</html>');
    case '33.33333333': return json(res, {error: 'Unable to geocode'});
    case '44.44444444': return send(res, 500, 'application/json', '{}');
  }
  const answer = {
    place_id: 1, lat, lon,
    display_name: `Calle ${lat}, ${lon}, Chetumal, Quintana Roo, México`,
    address: {city: 'Chetumal', state: 'Quintana Roo', country_code: 'mx'},
  };
  if (lat === '55.55555555') return later(() => json(res, answer));
  json(res, answer);
}

function search(q, res) {
  const text = q.get('q');
  if (text === 'nada') return json(res, []);
  if (text === 'roto') return json(res, {lat: '1', lon: '2', display_name: 'no es una lista'});
  if (text === 'sin coordenadas') return json(res, [{lat: null, display_name: 'Sin lugar'}]);
  const places = [
    {place_id: 10, lat: '18.5001889', lon: '-88.296146', display_name: `${text}, Chetumal, Quintana Roo, México`},
    {place_id: 11, lat: '19.0', lon: '-88.0', display_name: `${text}, Bacalar, Quintana Roo, México`},
  ];
  if (text === 'lento') return later(() => json(res, places));
  json(res, places);
}

const server = https.createServer({cert: fs.readFileSync(certFile), key: fs.readFileSync(keyFile)},
  (req, res) => {
    const url = new URL(req.url, 'https://127.0.0.1');
    if (url.pathname === '/estadisticas') return json(res, {tiles, tileAgent, requests});
    const m = url.pathname.match(/^\/tile\/(\d+)\/(\d+)\/(\d+)\.png$/);
    if (m) {
      const key = `${m[1]}/${m[2]}/${m[3]}`;
      tiles[key] = (tiles[key] || 0) + 1;
      tileAgent = req.headers['user-agent'] || '';
      const damaged = tiles[key] === 1 && (Number(m[2]) + Number(m[3])) % 4 === 1;
      return send(res, 200, 'image/png', damaged ? damagedPng : png);
    }
    if (url.pathname === '/reverse' || url.pathname === '/search') {
      requests.push({path: url.pathname, search: url.search,
                     query: Object.fromEntries(url.searchParams), headers: req.headers,
                     httpVersion: req.httpVersion});
      return url.pathname === '/reverse' ? reverse(url.searchParams, res)
                                         : search(url.searchParams, res);
    }
    send(res, 404, 'text/plain', 'no existe');
  });
server.listen(0, '127.0.0.1', () => console.log(`listening on 127.0.0.1:${server.address().port}`));
