// Opens local pages one after another in one headless Chromium, over the DevTools protocol
// on a pipe, and prints what went wrong on each as JSON: script errors, console errors,
// failed loads and requests that would leave the machine.
//   node browsercheck.js <chromium> <file:// url>...
// With BROWSERCHECK_INTERACT set, each page is also used as a visitor would: every text box
// is clicked and typed into, every button clicked with the mouse; the report tells what the
// boxes then hold, what the page shows and what the handlers left in window.tvClicked.
// With BROWSERCHECK_ADDTAB set, the first link of a page that opens its page as a tab
// (data-toggle="addtab") is clicked with the mouse; the report tells the tabs and frames then.
// With BROWSERCHECK_CLICK set to an element id, that element of each page that has it is
// clicked with the mouse (which MUI pages take as a tap) before the expression below.
// With BROWSERCHECK_EVAL set to an expression, the report gives its value on each page.
'use strict';
const devtools = require('./devtools');

const [chromium, ...urls] = process.argv.slice(2);
const browser = devtools.launch(chromium);
const send = browser.send;
const evaluate = browser.evaluate;

async function clickAt(rect, sessionId) {
    const at = { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2, button: 'left', clickCount: 1 };
    await send('Input.dispatchMouseEvent', Object.assign({ type: 'mousePressed' }, at), sessionId);
    await send('Input.dispatchMouseEvent', Object.assign({ type: 'mouseReleased' }, at), sessionId);
}

const rectOf = (id) => `(function(){var r=document.getElementById(${JSON.stringify(id)}).getBoundingClientRect();` +
    'return {x:r.x,y:r.y,width:r.width,height:r.height};})()';

async function interact(sessionId) {
    const out = { shown: '', typed: {}, clicked: [] };
    out.shown = await evaluate("document.body.innerText + '\\n' + Array.from(document.querySelectorAll('input,textarea'))" +
        ".map(function(e){return e.value + ' ' + (e.placeholder || '');}).join('\\n')", sessionId);
    const boxes = await evaluate("Array.from(document.querySelectorAll('input[type=text],input[type=password],textarea'))" +
        '.map(function(e){return e.id;})', sessionId);
    for (const id of boxes) {
        await evaluate(`document.getElementById(${JSON.stringify(id)}).value = ''`, sessionId);
        await clickAt(await evaluate(rectOf(id), sessionId), sessionId);
        await send('Input.insertText', { text: 'typed' }, sessionId);
        out.typed[id] = await evaluate(`document.getElementById(${JSON.stringify(id)}).value`, sessionId);
    }
    const buttons = await evaluate("Array.from(document.querySelectorAll('button')).map(function(e){return e.id;})", sessionId);
    for (const id of buttons) {
        await evaluate('window.tvClicked = undefined', sessionId);
        await clickAt(await evaluate(rectOf(id), sessionId), sessionId);
        out.clicked.push(await evaluate('window.tvClicked === undefined ? null : String(window.tvClicked)', sessionId));
    }
    return out;
}

async function addtab(sessionId) {
    const found = await evaluate("(function(){var a=document.querySelector('[data-toggle=\"addtab\"]');" +
        "if(!a) return null; var r=a.getBoundingClientRect(); return {x:r.x,y:r.y,width:r.width,height:r.height};})()", sessionId);
    if (!found) return null;
    if (found.width > 0 && found.height > 0)
        await clickAt(found, sessionId);
    else
        await evaluate("document.querySelector('[data-toggle=\"addtab\"]').click()", sessionId);
    await new Promise((r) => setTimeout(r, 200));
    return evaluate("(function(){return {tabs: document.querySelectorAll('ul.nav-addtabs > li').length," +
        "frames: Array.from(document.querySelectorAll('iframe.tv_tabframe')).map(function(f){return f.getAttribute('src');})};})()", sessionId);
}

function localUrl(u) {
    return /^(file|data|about|blob|javascript):/.test(u);
}

async function main() {
    const timer = setTimeout(() => { console.error('browsercheck: timed out'); process.exit(2); }, 30000 + 12000 * urls.length);
    const sessionId = await browser.openPage(['Page', 'Runtime', 'Log', 'Network']);
    await send('Network.setCacheDisabled', { cacheDisabled: true }, sessionId);
    const report = [];
    let current = null;
    browser.listen((m) => {
        if (!current) return;
        const p = m.params;
        if (m.method === 'Runtime.exceptionThrown')
            current.errors.push((p.exceptionDetails.exception && p.exceptionDetails.exception.description) || p.exceptionDetails.text);
        else if (m.method === 'Runtime.consoleAPICalled' && p.type === 'error')
            current.errors.push('console.error: ' + p.args.map((a) => a.value || a.description).join(' '));
        else if (m.method === 'Log.entryAdded' && p.entry.level === 'error')
            current.errors.push(p.entry.source + ': ' + p.entry.text + (p.entry.url ? ' ' + p.entry.url : ''));
        else if (m.method === 'Network.requestWillBeSent' && !localUrl(p.request.url))
            current.remote.push(p.request.url);
        else if (m.method === 'Network.loadingFailed')
            current.failed.push((current.urls[p.requestId] || p.requestId) + ' ' + p.errorText);
        if (m.method === 'Network.requestWillBeSent')
            current.urls[p.requestId] = p.request.url;
    });
    for (const url of urls) {
        current = { url, errors: [], failed: [], remote: [], urls: {} };
        const started = Date.now();
        const fired = await browser.navigate(url, sessionId);
        if (!fired)
            current.errors.push('no load event within 30 s');
        if (process.env.BROWSERCHECK_VERBOSE)
            console.error(url + ' ' + (Date.now() - started) + ' ms');
        // Ready handlers have run; give timers of the page a moment.
        await new Promise((r) => setTimeout(r, 300));
        if (process.env.BROWSERCHECK_INTERACT)
            current.interact = await interact(sessionId);
        if (process.env.BROWSERCHECK_ADDTAB)
            current.addtab = await addtab(sessionId);
        if (process.env.BROWSERCHECK_CLICK) {
            const id = process.env.BROWSERCHECK_CLICK;
            if (await evaluate(`document.getElementById(${JSON.stringify(id)}) !== null`, sessionId)) {
                await clickAt(await evaluate(rectOf(id), sessionId), sessionId);
                await new Promise((r) => setTimeout(r, 400)); // the page's transitions
            }
        }
        if (process.env.BROWSERCHECK_EVAL)
            current.evaluated = await evaluate(process.env.BROWSERCHECK_EVAL, sessionId);
        delete current.urls;
        report.push(current);
        current = null;
    }
    clearTimeout(timer);
    process.stdout.write(JSON.stringify(report));
    try { await send('Browser.close'); } catch (e) { /* closing */ }
}

main().then(() => browser.finish(0), (e) => {
    console.error('browsercheck: ' + e.message);
    browser.finish(1);
});
