#!/usr/bin/python3
"""The web page's two figures: the size of the finished site, as the sum of `gzip -9` of each
file, and the time from navigation to the first figure shown, opened from a file, over fresh
headless Chromium browsers (a new profile each, so nothing is cached).

Usage: bench/web/measure-site.py [--site build/wasm/site] [--runs 11] [--size-only] [--most BYTES]

With --most, the status is 1 when the site is larger: the size is the same on every machine, so
the wasm build's tests run it with --size-only to keep the page within its goal.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run']


def gzip_size(path):
    return len(subprocess.run(['gzip', '-9', '-c', path], check=True, capture_output=True).stdout)


def first_figure_ms(url, mark='quorvex-first-figure'):
    # Only the time needs a browser: the size is measured without Selenium.
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.support.ui import WebDriverWait

    profile = tempfile.mkdtemp(prefix='quorvex-measure-')
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
    for arg in CHROMIUM_ARGS + ['--user-data-dir=' + profile]:
        options.add_argument(arg)
    driver = webdriver.Chrome(service=Service(shutil.which('chromedriver') or '/usr/bin/chromedriver'),
                              options=options)
    try:
        driver.get(url)
        WebDriverWait(driver, 30).until(
            lambda d: d.execute_script('return document.documentElement.dataset.ready === "true"'))
        # The mark is set right after the calculator's figure is written; its time counts from
        # the start of the navigation.
        return driver.execute_script(
            'return performance.getEntriesByName(arguments[0])[0].startTime', mark)
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--site', default='build/wasm/site')
    parser.add_argument('--runs', type=int, default=11)
    parser.add_argument('--size-only', action='store_true', help='measure the size only, no browser')
    parser.add_argument('--most', type=int, help='fail (status 1) when the site is larger, in bytes')
    args = parser.parse_args()
    site = os.path.abspath(args.site)

    total = 0
    for name in sorted(os.listdir(site)):
        size = gzip_size(os.path.join(site, name))
        total += size
        print('%-20s %8d bytes gzip -9 (%d raw)' % (name, size, os.path.getsize(os.path.join(site, name))))
    print('%-20s %8d bytes gzip -9 = %.1f KB (goal: under 150 KB)' % ('site', total, total / 1000))
    if args.most is not None and total > args.most:
        print('the site is %d bytes, more than %d' % (total, args.most), file=sys.stderr)
        return 1
    if args.size_only:
        return 0

    url = 'file://' + os.path.join(site, 'index.html')
    times = [first_figure_ms(url) for _ in range(args.runs)]
    print('first figure from file://, %d fresh browsers: median %.0f ms (min %.0f, max %.0f; goal: under 500 ms)'
          % (len(times), statistics.median(times), min(times), max(times)))
    # The same fresh browsers on a page of one line and one script, for scale: what the browser
    # itself takes on this machine at this moment before any page script runs.
    with tempfile.TemporaryDirectory() as blank:
        with open(os.path.join(blank, 'index.html'), 'w') as f:
            f.write('<!DOCTYPE html><title>x</title><p>x</p><script>performance.mark("blank");'
                    'document.documentElement.dataset.ready = "true";</script>')
        control = [first_figure_ms('file://' + os.path.join(blank, 'index.html'), 'blank')
                   for _ in range(args.runs)]
    print('a blank page\'s first script in the same fresh browsers: median %.0f ms (min %.0f, max %.0f)'
          % (statistics.median(control), min(control), max(control)))
    print('load average now: %s' % ' '.join(open('/proc/loadavg').read().split()[:3]))


if __name__ == '__main__':
    sys.exit(main())
