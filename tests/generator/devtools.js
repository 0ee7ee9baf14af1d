// One headless Chromium driven over the DevTools protocol on a pipe, for the browser checks.
//   const devtools = require('./devtools');
//   const b = devtools.launch(chromium);  b.send(method, params, sessionId) -> promise of the result
//   b.navigate(url, sessionId) -> promise of whether the page's load event came in time;
//   a dialog a page opens is accepted, so that it does not hold the page.
//   b.listen(fn) gets every event; b.finish(code) ends the browser, removes its profile and exits.
'use strict';
const { spawn } = require('child_process');
const os = require('os');
const path = require('path');
const fs = require('fs');

function launch(chromium, extraArgs) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tarvik-chromium-'));
    const browser = spawn(chromium, [
        '--headless', '--disable-gpu', '--no-sandbox', '--remote-debugging-pipe', '--no-first-run',
        '--user-data-dir=' + profile, '--host-resolver-rules=MAP * ~NOTFOUND', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', ...(extraArgs || []), 'about:blank',
    ], { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });

    const toBrowser = browser.stdio[3];
    const fromBrowser = browser.stdio[4];
    let nextId = 1;
    const waiting = new Map();
    const listeners = [];
    let buffer = Buffer.alloc(0);
    let loaded = null;

    fromBrowser.on('data', (chunk) => {
        buffer = Buffer.concat([buffer, chunk]);
        let end;
        while ((end = buffer.indexOf(0)) >= 0) {
            const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
            buffer = buffer.subarray(end + 1);
            if (message.id && waiting.has(message.id)) {
                const w = waiting.get(message.id);
                waiting.delete(message.id);
                if (message.error) w.reject(new Error(JSON.stringify(message.error)));
                else w.resolve(message.result);
            } else if (message.method) {
                if (message.method === 'Page.loadEventFired' && loaded) loaded();
                if (message.method === 'Page.javascriptDialogOpening')
                    send('Page.handleJavaScriptDialog', { accept: true }, message.sessionId).catch(() => {});
                for (const l of listeners) l(message);
            }
        }
    });

    function send(method, params, sessionId) {
        const id = nextId++;
        const message = { id, method, params: params || {} };
        if (sessionId) message.sessionId = sessionId;
        toBrowser.write(JSON.stringify(message) + '\0');
        return new Promise((resolve, reject) => waiting.set(id, { resolve, reject }));
    }

    async function evaluate(expression, sessionId) {
        const r = await send('Runtime.evaluate', { expression, returnByValue: true }, sessionId);
        return r.result.value;
    }

    async function navigate(url, sessionId) {
        const done = new Promise((resolve) => { loaded = resolve; });
        await send('Page.navigate', { url }, sessionId);
        const fired = await Promise.race([done.then(() => true), new Promise((r) => setTimeout(() => r(false), 30000))]);
        loaded = null;
        return fired;
    }

    // A page target with the given domains enabled; its session id.
    async function openPage(domains) {
        const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
        const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
        for (const d of domains)
            await send(d + '.enable', {}, sessionId);
        return sessionId;
    }

    function finish(code) {
        // The profile goes once the browser has let go of it.
        const clean = () => {
            try { fs.rmSync(profile, { recursive: true, force: true }); } catch (e) { /* left in the temp folder */ }
            process.exit(code);
        };
        if (browser.exitCode !== null) return clean();
        browser.once('exit', clean);
        browser.kill();
    }

    return { send, evaluate, openPage, navigate, listen: (fn) => listeners.push(fn), finish };
}

module.exports = { launch };
