// Times the browser build's first drawn frame against the floor page's (see scripts/measure_web.sh).
//   node measure_web.js SITE_DIR FLOOR_DIR [RUNS]
// Serves both folders on loopback, loads each page RUNS times in Debian's headless Chromium, each
// load in a fresh browser context (no HTTP or compiled-code cache carried over), alternating the
// two pages (and which goes first) so a slow spell of the machine hits both, and prints the median time from navigation
// start to window.kelvaroFirstFrame, which each page sets right after its first SDL_RenderPresent.
"use strict";
const puppeteer = require("puppeteer-core");
const { serve, chromiumPath } = require("./local_site.js");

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
    executablePath: chromiumPath(),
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
