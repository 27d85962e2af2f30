// Headless Chromium for the browser tests, with a phone's screen: 412x915 CSS pixels, touch,
// device pixel ratio 2. Debian's chromium from PATH, or the one $CHROMIUM names.
import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("which", [name], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (apt install chromium, or set CHROMIUM)");
}

/// Serves `folder` on 127.0.0.1 at a free port; answers the address and a stop function.
export async function serve(folder) {
  const server = spawn("python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1",
                                   "--directory", folder], { stdio: ["ignore", "pipe", "ignore"] });
  const port = await new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const match = /port (\d+)/.exec(chunk.toString());
      if (match) resolve(Number(match[1]));
    });
    server.on("exit", (code) => reject(new Error(`the web server stopped (${code})`)));
  });
  return { url: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

/// A browser with a fresh profile and one phone-shaped page.
export async function openPhone() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "exitlane-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(),
    headless: true,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync",
           "--enable-unsafe-swiftshader"],
    viewport: { width: 412, height: 915 },
    deviceScaleFactor: 2,
    isMobile: true,
    hasTouch: true,
  });
  const page = context.pages()[0] ?? (await context.newPage());
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, page, close };
}
