// Times the browser build's first drawn frame against the floor page's (see scripts/measure_web.sh).
//   node measure_web.js SITE_DIR FLOOR_DIR [RUNS]
// Serves both folders on loopback, loads each page RUNS times in Debian's headless Chromium, each
// load in a fresh browser context (no HTTP or compiled-code cache carried over), alternating the
// two pages (and which goes first) so a slow spell of the machine hits both, and prints the median time from navigation
// start to window.kelvaroFirstFrame, which each page sets right after its first SDL_RenderPresent.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".ttf": "font/ttf", ".json": "application/json",
  ".css": "text/css", ".png": "image/png", ".ico": "image/x-icon",
};

// A static server of ROOT on a free loopback port; only files inside ROOT are served.
function serve(root) {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    let rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
    if (rel.endsWith("/")) rel += "index.html";
    const file = path.join(base, path.normalize(rel));
    if (!file.startsWith(base + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                           "Cache-Control": "no-store" });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

async function firstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push(String(e)));
  try {
    await page.setViewport({ width: 540, height: 960 });
    await page.goto(url, { waitUntil: "domcontentloaded" });
    await page.waitForFunction("typeof window.kelvaroFirstFrame === 'number'", { timeout: 60000, polling: 10 });
    return await page.evaluate("window.kelvaroFirstFrame");
  } catch (e) {
    throw new Error(`${url}: no first frame (${e.message})\n  ${log.slice(-10).join("\n  ")}`);
  } finally {
    await context.close();
  }
}

async function main() {
  const [site, floor, runsArg] = process.argv.slice(2);
  if (!site || !floor) { console.error("usage: node measure_web.js SITE_DIR FLOOR_DIR [RUNS]"); process.exit(2); }
  const runs = Math.max(1, parseInt(runsArg || "5", 10));
  const servers = [await serve(site), await serve(floor)];
  const urls = servers.map((s) => `http://127.0.0.1:${s.address().port}/`);
  const browser = await puppeteer.launch({
    executablePath: process.env.KELVARO_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    // WebGL through SwiftShader, as a machine without a GPU has it; the same for both pages.
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
  });
  const times = [[], []];
  try {
    await firstFrame(browser, urls[1]);  // a first start of the browser's own machinery, not counted
    for (let i = 0; i < runs; ++i)
      for (const k of i % 2 ? [1, 0] : [0, 1]) times[k].push(await firstFrame(browser, urls[k]));
  } finally {
    await browser.close();
    servers.forEach((s) => s.close());
  }
  const [game, base] = times.map(median);
  const fmt = (xs) => xs.map((x) => x.toFixed(0)).join(" ");
  console.log(`first frame, game : median ${game.toFixed(0)} ms  (${fmt(times[0])})`);
  console.log(`first frame, floor: median ${base.toFixed(0)} ms  (${fmt(times[1])})`);
  console.log(`ratio game/floor  : ${(game / base).toFixed(2)} (goal <= 3)`);
}

main().catch((e) => { console.error(e.message || e); process.exit(1); });
