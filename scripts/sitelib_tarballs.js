#!/usr/bin/env node
// Installs the site libraries that sitelib/package.json pins under "tarballs": their npm
// packages declare hundreds of build tools as dependencies, so "npm ci" cannot take them.
// Each one's registry tarball alone is fetched ("npm pack"), checked against the pinned
// sha512 integrity and unpacked into sitelib/node_modules/<name>, keeping only the folders
// the sites load. A package already unpacked from the pinned tarball is left alone.
'use strict';
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const sitelib = path.resolve(__dirname, '..', 'sitelib');
const pins = JSON.parse(fs.readFileSync(path.join(sitelib, 'package.json'), 'utf8')).tarballs || {};

function fail(text) {
    throw new Error(text);
}

function install(name, pin) {
    if (!/^[a-z0-9][a-z0-9._-]*$/.test(name) || !/^\d+\.\d+\.\d+$/.test(pin.version || ''))
        fail('bad tarball pin ' + name + '@' + pin.version);
    if (!/^sha512-[A-Za-z0-9+/]+=*$/.test(pin.integrity || ''))
        fail(name + ': the pin needs a sha512 integrity');
    const keep = pin.keep || [];
    if (!keep.length || keep.some((k) => k.split('/').some((p) => p === '' || p === '.' || p === '..')))
        fail(name + ': "keep" must list relative folders');
    const dest = path.join(sitelib, 'node_modules', name);
    const stamp = path.join(dest, '.tarball-integrity');
    const wanted = pin.integrity + ' ' + keep.join(',');
    if (fs.existsSync(stamp) && fs.readFileSync(stamp, 'utf8').trim() === wanted)
        return;

    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'sitelib-'));
    try {
        const out = execFileSync('npm', ['pack', name + '@' + pin.version, '--pack-destination', work, '--json',
                                         '--ignore-scripts', '--silent'], { encoding: 'utf8', cwd: work });
        const file = path.join(work, JSON.parse(out)[0].filename);
        const digest = 'sha512-' + crypto.createHash('sha512').update(fs.readFileSync(file)).digest('base64');
        if (digest !== pin.integrity)
            fail(name + '@' + pin.version + ': integrity ' + digest + ' does not match the pin');
        const unpacked = path.join(work, 'unpacked');
        fs.mkdirSync(unpacked);
        execFileSync('tar', ['-xzf', file, '-C', unpacked, '--no-same-owner', '--strip-components=1']
            .concat(keep.map((k) => 'package/' + k)));
        fs.rmSync(dest, { recursive: true, force: true });
        fs.mkdirSync(dest, { recursive: true });
        for (const k of keep) {
            const from = path.join(unpacked, k);
            if (!fs.existsSync(from))
                fail(name + '@' + pin.version + ' has no folder ' + k);
            fs.cpSync(from, path.join(dest, k), { recursive: true });
        }
        fs.writeFileSync(stamp, wanted + '\n');
        process.stdout.write('sitelib: ' + name + '@' + pin.version + ' unpacked (' + keep.join(', ') + ')\n');
    } finally {
        fs.rmSync(work, { recursive: true, force: true });
    }
}

try {
    for (const [name, pin] of Object.entries(pins))
        install(name, pin);
} catch (e) {
    process.stderr.write('sitelib: ' + e.message + '\n');
    process.exit(1);
}
