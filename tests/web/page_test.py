#!/usr/bin/python3
"""The web page in headless Chromium, opened from a file and served from 127.0.0.1.

Usage: page_test.py SITE_DIR [unittest arguments]. Needs Debian's chromium, chromium-driver and
python3-selenium. Each origin gets one fresh browser; every test starts from a cleared storage.
"""
import base64
import functools
import http.server
import json
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

SITE = os.path.abspath(sys.argv.pop(1)) if len(sys.argv) > 1 else None
CHROMIUM_ARGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--no-first-run']

# The worked example of the site-plan docs: 16 entrance cameras, 40 indoor ones, RAID 6 of 8 TB.
WORKED_EXAMPLE_CSV = (
    'name,count,kbps,stream_kbps,bandwidth_kbps,bytes_per_day,retention_days,bytes\r\n'
    'Entrance,16,3993,3993,63888,689990400000,30,20699712000000\r\n'
    'Indoor,40,1878,1878,75120,243388800000,14,3407443200000\r\n'
    'Total,56,,,139008,933379200000,,24107155200000\r\n'
    '\r\n'
    'raid,disk_bytes,disks_per_array,data_disks,hot_spares,global_spares,fill_percent,usable_bytes_per_array,'
    'arrays,disks,raw_bytes,capacity_bytes,needed_bytes,arrays_needed,days,fits\r\n'
    'raid6,8000000000000,8,6,0,0,90,43200000000000,1,8,64000000000000,43200000000000,24107155200000,1,,\r\n')
# The guide's comparison: 8, 12 or 16 TB disks in RAID 5 or 6 of 6, 8 or 12, eighteen layouts.
COMPARE_PLAN = '''{
  "cameras": [
    {"name": "Entrance", "codec": "H265", "resolution": "4M", "quality": "Good", "fps": 25,
     "count": 16, "retention_days": 30},
    {"name": "Indoor", "resolution": "1080P", "quality": "General", "fps": 15, "igap": 12,
     "count": 40, "event_percent": 30, "retention_days": 14}
  ],
  "storage": {"disk_tb": [8, 12, 16], "raid": ["raid5", "raid6"],
              "disks_per_array": [6, 8, 12]}
}'''
# 997 cameras of 100,000 kbit/s for ten years: past 2^53 bytes.
BIG_PLAN = ('{"cameras": [{"name": "Big", "bitrate_kbps": 99999, "audio_kbps": 1, "count": 997, '
            '"hours_per_day": 23, "event_percent": 97, "retention_days": 3649}]}')
BIG_BYTES = '3652423309350000000'


def start_browser(prefs=None, width=1280, height=1000):
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which('chromium') or '/usr/bin/chromium'
    profile = tempfile.mkdtemp(prefix='quorvex-chromium-')
    for arg in CHROMIUM_ARGS + ['--user-data-dir=' + profile, '--window-size=%d,%d' % (width, height)]:
        options.add_argument(arg)
    options.add_experimental_option('prefs', dict({'intl.accept_languages': 'en-US,en'}, **(prefs or {})))
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    driver = webdriver.Chrome(service=Service(shutil.which('chromedriver') or '/usr/bin/chromedriver'),
                              options=options)
    driver.quorvex_profile = profile
    return driver


def stop_browser(driver):
    driver.quit()
    shutil.rmtree(driver.quorvex_profile, ignore_errors=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def file_url():
    return 'file://' + os.path.join(SITE, 'index.html')


def wait_ready(driver):
    WebDriverWait(driver, 20).until(
        lambda d: d.execute_script('return document.documentElement.dataset.ready === "true"'))


class PageHelpers:
    """Opening the page, driving its fields and reading it back; each test starts afresh.

    A class of tests gets one fresh browser on the page at page_url(), its origin's storage
    cleared before each test.
    """

    url = None
    driver = None

    @classmethod
    def page_url(cls):
        return file_url()

    @classmethod
    def setUpClass(cls):
        cls.url = cls.page_url()
        cls.driver = start_browser()
        cls.driver.get(cls.url)

    @classmethod
    def tearDownClass(cls):
        stop_browser(cls.driver)

    # ---- helpers ---------------------------------------------------------------------------

    def open(self):
        self.driver.get(self.url)
        self.wait_ready()

    def wait_ready(self):
        wait_ready(self.driver)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def el(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def select(self, element, text):
        Select(element).select_by_visible_text(text)

    def set_field(self, element, value):
        element.clear()
        element.send_keys(value)

    def settle(self):
        # The plan is computed shortly after the last change; the page marks the document while
        # a computation is due.
        WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script('return !document.documentElement.dataset.computing'))

    def cells(self, table_id, section='tfoot'):
        return [c.text for c in self.driver.find_elements(By.CSS_SELECTOR, '#%s %s tr:first-child > *' % (table_id, section))]

    def import_text(self, text, while_reading=None):
        path = os.path.join(self.tmp, 'plan-%d.json' % time.monotonic_ns())
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        before = self.js('return window.quorvexPage.importCount || 0')
        self.el('plan-import').send_keys(path)
        if while_reading:
            while_reading(before)
        WebDriverWait(self.driver, 60).until(
            lambda d: d.execute_script('return (window.quorvexPage.importCount || 0) > arguments[0]', before))
        self.settle()

    def export(self, button_id):
        self.js('window.quorvexPage.lastExport = null')
        self.el(button_id).click()
        return self.js('return window.quorvexPage.lastExport.text')

    def ax_text(self, element_id):
        """The element's text as Chromium's accessibility tree holds it, with its live setting."""
        d = self.driver
        d.execute_cdp_cmd('Accessibility.enable', {})
        remote = d.execute_cdp_cmd('Runtime.evaluate', {
            'expression': 'document.getElementById(%s)' % json.dumps(element_id)})['result']
        backend = d.execute_cdp_cmd('DOM.describeNode', {'objectId': remote['objectId']})['node']['backendNodeId']
        nodes = d.execute_cdp_cmd('Accessibility.getFullAXTree', {})['nodes']
        by_id = {n['nodeId']: n for n in nodes}
        root = next(n for n in nodes if n.get('backendDOMNodeId') == backend)
        words = []

        def walk(node):
            if node.get('role', {}).get('value') == 'StaticText':
                words.append(node.get('name', {}).get('value', ''))
                return
            for child in node.get('childIds', []):
                if child in by_id:
                    walk(by_id[child])
        walk(root)
        properties = {p['name']: p['value'].get('value') for p in root.get('properties', [])}
        return ' '.join(' '.join(words).split()), properties.get('live')

    def lang_texts(self):
        """Every shipped language file's texts, by the name the language switch gives it."""
        folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'resources', 'lang')
        files = {}
        for name in sorted(os.listdir(folder)):
            if name.endswith('.lang'):
                with open(os.path.join(folder, name), encoding='utf-8-sig') as f:
                    files[name[:-len('.lang')]] = dict(
                        line.rstrip('\r\n').split('=', 1) for line in f if '=' in line and not line.startswith(';'))
        return files

    def console_errors(self):
        return [e for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix='quorvex-page-')
        self.driver.set_window_size(1280, 1000)
        # The page of the test before (or of setUpClass) is on our origin: clear, then load anew.
        self.js('window.localStorage.clear()')
        self.open()
        self.driver.get_log('browser')

    def tearDown(self):
        errors = self.console_errors()
        shutil.rmtree(self.tmp, ignore_errors=True)
        self.assertEqual(errors, [], 'the browser console reported errors')

    def enter_worked_example(self):
        d = self.driver
        self.el('plan-new').click()
        for _ in range(2):
            self.el('group-add').click()
        groups = [
            ('Entrance', '16', 'H265', '4M(2560*1440)', 'Good', '25', '2', '24', '100', '30'),
            ('Indoor', '40', 'H264', '1080P(1920x1080)', 'Medium', '15', '12', '24', '30', '14'),
        ]
        for i, (name, count, codec, resolution, quality, fps, igap, hours, share, days) in enumerate(groups):
            self.set_field(d.find_element(By.ID, 'g%d-name' % i), name)
            self.set_field(d.find_element(By.ID, 'g%d-count' % i), count)
            self.select(d.find_element(By.ID, 'g%d-codec' % i), codec)
            self.select(d.find_element(By.ID, 'g%d-resolution' % i), resolution)
            self.select(d.find_element(By.ID, 'g%d-quality' % i), quality)
            self.select(d.find_element(By.ID, 'g%d-fps' % i), fps)
            self.select(d.find_element(By.ID, 'g%d-igap' % i), igap)
            self.set_field(d.find_element(By.ID, 'g%d-hours_per_day' % i), hours)
            self.set_field(d.find_element(By.ID, 'g%d-event_percent' % i), share)
            self.set_field(d.find_element(By.ID, 'g%d-retention_days' % i), days)
        self.el('storage-use').click()
        self.set_field(self.el('storage-disk_tb'), '8')
        self.el('storage-raid-none').click()
        self.el('storage-raid-raid6').click()
        self.set_field(self.el('storage-disks_per_array'), '8')
        self.settle()


class PageTests(PageHelpers):
    """The checks, run once per origin by the subclasses below."""

    # ---- the calculator --------------------------------------------------------------------

    def test_calculator_examples_through_the_lists(self):
        cases = [
            # standard, codec, resolution, quality, fps, I-frame gap, years..minutes, figure, unit
            ('PAL', 'H264', '1080P(1920x1080)', 'Medium', '25', '12', ('0', '0', '1', '0', '0'), '32400.000', 'MB'),
            ('NTSC', 'H264', '4K(3840*2160)', 'Excellent', '30', '12', ('5', '12', '31', '24', '60'), '303977.188', 'GB'),
            ('NTSC', 'H265', '4K(3840*2160)', 'Excellent', '30', '2', ('0', '0', '0', '1', '0'), '3800.391', 'MB'),
        ]
        for standard, codec, resolution, quality, fps, igap, duration, figure, unit in cases:
            self.select(self.el('calc-standard'), standard)
            self.select(self.el('calc-codec'), codec)
            self.select(self.el('calc-resolution'), resolution)
            self.select(self.el('calc-quality'), quality)
            self.select(self.el('calc-fps'), fps)
            self.select(self.el('calc-igap'), igap)
            for unit_id, value in zip(('years', 'months', 'days', 'hours', 'minutes'), duration):
                self.select(self.el('calc-' + unit_id), value)
            self.el('calculate').click()
            self.assertEqual((self.el('calc-figure').text, self.el('calc-unit').text), (figure, unit))

    def test_standard_chooses_the_names_and_resets_resolution_and_frame_rate(self):
        options = lambda i: [o.text for o in Select(self.el(i)).options]
        self.assertEqual(options('calc-resolution')[:5],
                         ['D1(704x576)', 'HD1(704x288)', 'BCIF(352x576)', 'CIF(352x288)', 'QCIF(176x144)'])
        self.assertEqual(len(options('calc-fps')), 25)
        self.select(self.el('calc-resolution'), '1080P(1920x1080)')
        self.select(self.el('calc-fps'), '20')
        self.select(self.el('calc-standard'), 'NTSC')
        self.assertEqual(options('calc-resolution')[:5],
                         ['D1(704x480)', 'HD1(704x240)', 'BCIF(352x480)', 'CIF(352x240)', 'QCIF(176x120)'])
        self.assertEqual(options('calc-resolution')[10], '960H(928x480)')
        self.assertEqual(len(options('calc-fps')), 30)
        self.assertEqual(Select(self.el('calc-resolution')).first_selected_option.text, 'D1(704x480)')
        self.assertEqual(Select(self.el('calc-fps')).first_selected_option.text, '1')

    # ---- keyboard, screen readers and words ----------------------------------------------------

    def test_a_new_figure_is_announced_by_the_live_region(self):
        self.el('calculate').click()
        first = self.el('calc-figure').text + ' ' + self.el('calc-unit').text
        self.assertEqual(self.ax_text('calc-result'), (first, 'polite'))
        self.select(self.el('calc-days'), '3')
        self.select(self.el('calc-hours'), '5')
        self.el('calculate').click()
        second = self.el('calc-figure').text + ' ' + self.el('calc-unit').text
        self.assertNotEqual(second, first)
        WebDriverWait(self.driver, 5).until(lambda d: self.ax_text('calc-result')[0] == second)
        # The planner's totals in a sentence, which follows every change to the plan.
        self.el('plan-example').click()
        self.settle()
        summary = self.el('plan-summary').text
        self.assertIn(self.cells('results')[-1] + ' ' + self.cells('results', 'thead')[-1], summary)
        self.assertEqual(self.ax_text('plan-summary'), (summary, 'polite'))
        self.set_field(self.el('g0-count'), '17')
        self.settle()
        self.assertNotEqual(self.el('plan-summary').text, summary)
        self.assertEqual(self.ax_text('plan-summary')[0], self.el('plan-summary').text)

    def test_tab_reaches_every_control_in_reading_order_with_a_visible_focus(self):
        self.el('plan-example').click()
        self.el('storage-use').click()
        self.settle()
        # The plan is kept: loaded anew, the page's first Tab starts at its top.
        self.open()
        expected = self.js('''
            return Array.from(document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]'))
              .filter((c) => !c.disabled && c.tabIndex >= 0 && c.getClientRects().length > 0)
              .map((c) => c.id || c.outerHTML);''')
        self.assertIn('calc-standard', expected)
        self.assertIn('g1-retention_days', expected)
        reached = []
        hidden_focus = []
        for _ in expected:
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            name, outline = self.js('''
                const c = document.activeElement;
                // The file chooser is drawn by its label, which takes the ring for it.
                const drawn = c.id === 'plan-import' ? c.nextElementSibling : c;
                const style = getComputedStyle(drawn);
                return [c.id || c.outerHTML, style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2];''')
            reached.append(name)
            if not outline:
                hidden_focus.append(name)
        self.assertEqual(reached, expected)
        self.assertEqual(hidden_focus, [], 'focus without a visible ring')

    def test_planner_buttons_work_from_the_keyboard(self):
        count = lambda: len(self.driver.find_elements(By.CSS_SELECTOR, '#groups > li'))
        self.el('plan-example').send_keys(Keys.ENTER)
        self.settle()
        self.assertEqual(self.el('g0-name').get_attribute('value'), 'Entrance')
        self.el('plan-new').send_keys(Keys.SPACE)
        self.assertEqual(count(), 0)
        self.el('group-add').send_keys(Keys.ENTER)
        self.assertEqual(self.js('return document.activeElement.id'), 'g0-name', 'a new group takes the focus')
        self.driver.switch_to.active_element.send_keys('Gate')
        self.driver.find_element(By.CSS_SELECTOR, '#groups button[data-action="duplicate"]').send_keys(Keys.ENTER)
        self.assertEqual(count(), 2)
        self.assertEqual(self.el('g1-name').get_attribute('value'), 'Gate')
        self.driver.find_elements(By.CSS_SELECTOR, '#groups button[data-action="remove"]')[1].send_keys(Keys.SPACE)
        self.settle()
        self.assertEqual(count(), 1)
        self.assertEqual(self.cells('results')[:2], ['Total', '1'])

    def test_the_page_writes_in_full_what_the_dialog_shortens(self):
        self.el('group-add').click()
        fields = [('calc-years', 'Years'), ('calc-months', 'Months'), ('calc-days', 'Days'),
                  ('calc-hours', 'Hours'), ('calc-minutes', 'Minutes'), ('calc-fps', 'FrameRate'),
                  ('calc-igap', 'IFrameInterval'), ('g0-fps', 'FrameRate'), ('g0-igap', 'IFrameInterval')]
        files = self.lang_texts()
        names = [o.get_attribute('value') for o in Select(self.el('language')).options]
        self.assertEqual(sorted(names), sorted(files))
        for name in names:
            self.select(self.el('language'), Select(self.el('language')).options[names.index(name)].text)
            shown = {f: self.driver.find_element(By.CSS_SELECTOR, 'label[for="%s"]' % f).text for f, _ in fields}
            self.assertEqual(shown, {f: files[name]['QuorvexWeb.' + key] for f, key in fields}, name)
        english = files['English']
        for dialog, page in [('Year', 'Years'), ('FPS', 'FrameRate'), ('IGap', 'IFrameInterval'), ('Min', 'Minutes')]:
            self.assertNotEqual(english['Quorvex.' + dialog], english['QuorvexWeb.' + page])


    # ---- the planner -----------------------------------------------------------------------

    def test_worked_example_entered_gives_the_command_lines_totals(self):
        self.enter_worked_example()
        self.assertEqual(self.cells('results'), ['Total', '56', '–', '139.01', '933.38', '–', '24.11'])
        self.assertEqual(self.export('plan-export-csv'), WORKED_EXAMPLE_CSV)
        storage = self.el('storage-results').text.split('\n')
        self.assertEqual(storage, ['RAID level', 'RAID 6', 'Disks per array', '8, 6 holding data', 'Disk size', '8 TB',
                                   'Hot spares', '0 per array', 'Global spares', '0', 'Fill', '90 %',
                                   'Usable per array', '43.20 TB', 'Needed', '24.11 TB', 'Arrays needed', '1',
                                   'Disks needed', '8', 'Raw space', '64.00 TB', 'Capacity', '43.20 TB',
                                   'Used', '55.80 %', 'Remaining', '19.09 TB'])
        self.assertEqual(self.el('layouts').text, '', 'one layout has nothing to compare')
        # Read in one script: the chart is drawn anew whenever the results are, which would leave
        # element references from an earlier drawing stale.
        widths = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#chart rect.chart-bar'),"
            " r => parseFloat(r.getAttribute('width')))")
        self.assertEqual(len(widths), 2)
        self.assertGreater(widths[0], widths[1])
        # Spare disks count among the disks and the raw space, not the capacity: one array of
        # 8 disks and its hot spares, then the site's spares, each disk 8 TB.
        for hot, spares, disks, raw in [('0', '2', '10', '80.00 TB'), ('1', '3', '12', '96.00 TB')]:
            self.set_field(self.el('storage-hot_spares'), hot)
            self.set_field(self.el('storage-global_spares'), spares)
            self.settle()
            lines = self.el('storage-results').text.split('\n')
            shown = dict(zip(lines[::2], lines[1::2]))
            self.assertEqual([shown[k] for k in ('Hot spares', 'Global spares', 'Disks needed', 'Raw space', 'Capacity')],
                             [hot + ' per array', spares, disks, raw, '43.20 TB'], spares)
        self.assertTrue(self.export('plan-export-csv').endswith(
            '\r\nraid6,8000000000000,8,6,1,3,90,43200000000000,1,12,96000000000000,43200000000000,'
            '24107155200000,1,,\r\n'))
        self.set_field(self.el('storage-global_spares'), '65')
        self.settle()
        self.assertEqual(self.el('storage-global_spares-error').text, 'storage: global_spares 65 is above 64')
        self.assertEqual(self.el('storage-global_spares').get_attribute('aria-invalid'), 'true')
        self.el('storage-global_spares').clear()
        # The unit switch changes the sizes only.
        self.select(self.el('units'), 'GiB and TiB (binary)')
        self.settle()
        self.assertEqual(self.cells('results'), ['Total', '56', '–', '139.01', '869.28', '–', '21.93'])

    def test_layouts_compared_from_the_form_by_keyboard(self):
        # The guide's comparison: 8, 12 and 16 TB disks, RAID 5 and 6, widths 6, 8 and 12.
        self.enter_worked_example()
        self.set_field(self.el('storage-disk_tb'), '8, 12, 16')
        self.set_field(self.el('storage-disks_per_array'), '6 8 12')
        self.el('storage-raid-raid5').send_keys(' ')  # a space ticks the focused box
        self.settle()
        self.assertTrue(self.el('storage-raid-raid5').is_selected())
        rows = self.driver.find_elements(By.CSS_SELECTOR, '#layouts tbody tr')
        self.assertEqual(len(rows), 11)
        self.assertEqual([c.text for c in rows[0].find_elements(By.CSS_SELECTOR, 'th, td')],
                         ['*', 'RAID 5', '8 TB', '6', '1', '6', '48.00', '36.00'])
        self.assertEqual(rows[0].get_attribute('class'), 'best')
        self.assertEqual([c.text for c in rows[1].find_elements(By.CSS_SELECTOR, 'th, td')][:3], ['', 'RAID 6', '8 TB'])
        self.assertIn('and 7 more', self.el('layouts').text)
        self.assertIn('Used\n66.96 %', self.el('storage-results').text)
        csv = self.export('plan-export-csv')
        self.assertEqual(csv.count('\r\n\r\n'), 1)
        self.assertEqual(len(csv.split('\r\n\r\n')[1].split('\r\n')), 18 + 2)  # header, rows, end
        # A width that suits no level is refused beside the widths.
        self.set_field(self.el('storage-disks_per_array'), '1, 2')
        self.settle()
        self.assertIn('no width in disks_per_array', self.el('storage-disks_per_array-error').text)
        # The page is still one column wide on a phone, the comparison scrolling in its box.
        self.set_field(self.el('storage-disks_per_array'), '6, 8, 12')
        self.settle()
        self.driver.set_window_size(360, 800)
        time.sleep(0.3)
        for language, heading in [('Русский', 'Сравнение схем'), ('Português', 'Disposições comparadas')]:
            self.select(self.el('language'), language)
            self.settle()
            WebDriverWait(self.driver, 20).until(lambda d: heading in self.el('layouts').text)
            width, scroll = self.js('return [window.innerWidth, document.documentElement.scrollWidth]')
            self.assertLessEqual(scroll, width, 'the page scrolls sideways at %d px in %s' % (width, language))
        # In every language each heading of the comparison has its own words, apart from the
        # storage lines of the same English name ("Disks", "Capacity"), which keep theirs.
        files = self.lang_texts()
        lines = ['Raid', 'DisksPerArray', 'DiskSize', 'HotSpares', 'GlobalSpares', 'Fill', 'Usable', 'Needed',
                 'ArraysNeeded', 'DisksNeeded', 'Raw', 'Capacity', 'Used', 'Remaining']
        for name in [o.get_attribute('value') for o in Select(self.el('language')).options]:
            Select(self.el('language')).select_by_value(name)
            self.settle()
            words = files[name]
            headings, labels = self.js('''return [
                Array.from(document.querySelectorAll('#layouts thead th'), (c) => c.textContent),
                Array.from(document.querySelectorAll('#storage-results dt'), (c) => c.textContent)];''')
            col = lambda key: words['QuorvexWeb.Col' + key]
            self.assertEqual(headings, ['', col('Raid'), col('Disk'), col('PerArray'), col('Arrays'), col('Disks'),
                                        col('Raw') + ' TB', col('Capacity') + ' TB'], name)
            self.assertEqual(len(set(headings)), len(headings), name)
            self.assertEqual(labels, [words['QuorvexWeb.Line' + key] for key in lines], name)

    def test_installed_arrays_show_each_group_its_days_and_the_shortfall(self):
        self.import_text('{"cameras": [{"name": "Yard", "bitrate_kbps": 1000}, {"name": "Gate", "bitrate_kbps": 1000, '
                         '"retention_days": 200}], "storage": {"disk_tb": 4, "raid": "raid5", "arrays": 1}}')
        # 10.8 GB a day each. The gate, kept 200 days, takes 2.16 TB of the 7.2 first; the yard,
        # without a retention, is kept the 466 days that fit in the 5.04 TB left: 5.03 TB.
        first = lambda: [c.text for c in self.driver.find_elements(By.CSS_SELECTOR, '#results tbody tr:first-child > *')]
        self.assertEqual(first()[5:], ['466', '5.03'])
        self.assertEqual(self.cells('results')[6], '7.19')
        storage = self.el('storage-results').text
        self.assertIn('Disks per array\n3 (the least for RAID 5), 2 holding data', storage)
        self.assertIn('Needed\n2.16 TB', storage)
        self.assertIn('Remaining\n5.04 TB', storage)
        self.assertIn('Days that fit\n466', storage)
        self.assertIn('Fits\nyes', storage)
        # Kept 2,000 days the gate needs 21.6 TB, 3 arrays: nothing remains for the yard.
        self.set_field(self.el('g1-retention_days'), '2000')
        self.settle()
        self.assertEqual(first()[5:], ['0', '0.00'])
        storage = self.el('storage-results').text
        self.assertIn('Arrays needed\n3 (+2)', storage)
        self.assertIn('Short by\n14.40 TB', storage)
        self.assertIn('Days that fit\n0 (nothing remains)', storage)
        words = self.lang_texts()['Spanish']
        Select(self.el('language')).select_by_value('Spanish')
        self.settle()
        self.assertIn(words['QuorvexWeb.LineDaysThatFit'] + '\n0 (' + words['QuorvexWeb.NothingRemains'] + ')',
                      self.el('storage-results').text)
        Select(self.el('language')).select_by_value('English')
        self.settle()
        # With its own retention too, the yard is counted: 2 x 21.6 TB need 6 arrays, 5 more.
        self.set_field(self.el('g0-retention_days'), '2000')
        self.settle()
        storage = self.el('storage-results').text
        self.assertIn('Arrays needed\n6 (+5)', storage)
        self.assertIn('Short by\n36.00 TB', storage)
        self.assertIn('Fits\nno', storage)

    def test_a_changed_standard_keeps_the_frame_rate_and_flags_it(self):
        self.el('group-add').click()
        self.select(self.el('g0-standard'), 'NTSC')
        self.select(self.el('g0-fps'), '30')
        self.settle()
        self.assertNotEqual(self.cells('results'), [])
        self.select(self.el('g0-standard'), 'PAL')
        self.settle()
        self.assertEqual(Select(self.el('g0-fps')).first_selected_option.text, '30')
        message = self.driver.find_element(By.CSS_SELECTOR, '[data-e="fps"]').text
        self.assertEqual(message, 'cameras[0]: fps 30 is above 25 for PAL')
        self.assertEqual(self.el('g0-fps').get_attribute('aria-invalid'), 'true')
        self.assertEqual(self.cells('results'), [], 'an invalid plan shows no totals')
        # Nothing is clamped: a value out of range is refused beside its field.
        self.select(self.el('g0-standard'), 'NTSC')
        self.set_field(self.el('g0-count'), '100001')
        self.settle()
        self.assertIn('count', self.driver.find_element(By.CSS_SELECTOR, '[data-e="count"]').text)
        self.assertEqual(self.el('g0-count').get_attribute('value'), '100001')

    def test_plan_past_two_to_the_53(self):
        self.import_text(BIG_PLAN)
        self.assertEqual(self.cells('results'), ['Total', '997', '–', '99700.00', '1000938.15', '–', '3652423.31'])
        self.assertIn(',' + BIG_BYTES + '\r\n', self.export('plan-export-csv'))

    def calculate_once_busy(self, days):
        """Has the calculator asked for its figure as soon as the planner's busy sign shows, at the
        page's next turn, and returns a function that waits for what the page showed then. A page
        that reads the plan on its own thread has shown the plan by that turn; one that hands it
        to its worker has not. Clicked through Selenium instead, a fast worker could finish while
        the commands travel, and a slow machine would fail the test."""
        self.js('''
            const days = arguments[0];
            window.quorvexWhileBusy = null;
            const busy = document.getElementById('plan-busy');
            const observer = new MutationObserver(() => {
              if (busy.hidden) return;
              observer.disconnect();
              setTimeout(() => {
                for (const o of document.getElementById('calc-days').options) o.selected = o.text === days;
                document.getElementById('calculate').click();
                window.quorvexWhileBusy = {
                  figure: document.getElementById('calc-figure').textContent,
                  imports: window.quorvexPage.importCount || 0,
                  computing: document.documentElement.dataset.computing || null,
                  planner: document.getElementById('planner').getAttribute('aria-busy'),
                };
              });
            });
            observer.observe(busy, { attributes: true, attributeFilter: ['hidden'] });''', days)
        return lambda: WebDriverWait(self.driver, 30).until(
            lambda d: d.execute_script('return window.quorvexWhileBusy'))

    def test_ten_thousand_groups(self):
        plan = {'cameras': [{'name': 'Camera %d' % i, 'bitrate_kbps': 1000 + i, 'retention_days': 30}
                            for i in range(10000)]}
        started = time.monotonic()

        # While the engine reads the plan, the page says so and still answers: the calculator
        # gives its figure before the plan shows.
        shown = self.calculate_once_busy('2')

        def while_reading(before):
            seen = shown()
            self.assertNotEqual(seen['figure'], '')
            self.assertEqual(seen['imports'], before, 'the page was held up until the plan was read')
            self.assertEqual(seen['planner'], 'true')
        self.import_text(json.dumps(plan), while_reading)
        seconds = time.monotonic() - started
        self.assertFalse(self.el('plan-busy').is_displayed())
        total = self.cells('results')
        self.assertEqual(total[:2], ['Total', '10000'])
        # 30 days of sum(1000..10999) kbit/s: 59,995,000 kbit/s x 125 x 86,400 x 30 bytes.
        self.assertIn(',19438380000000000\r\n', self.export('plan-export-csv'))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '#groups > li')), 50)
        self.assertIn('1–50 / 10000', self.el('pager-top').text)
        print('\n  10,000 groups imported and shown in %.2f s' % seconds, file=sys.stderr)

        # A change to a plan this large is computed in the background too: the page says so and
        # answers meanwhile, and the figures follow the change once it is computed.
        started = time.monotonic()
        shown = self.calculate_once_busy('3')
        self.set_field(self.el('g0-count'), '2')
        seen = shown()
        self.assertNotEqual(seen['figure'], '')
        self.assertEqual(seen['computing'], 'worker', 'the page was held up until the change was computed')
        self.settle()
        print('  a change to it computed in %.2f s' % (time.monotonic() - started), file=sys.stderr)
        self.assertFalse(self.el('plan-busy').is_displayed())
        self.assertEqual(self.cells('results')[:2], ['Total', '10001'])
        # One more camera of 1000 kbit/s for 30 days: 324,000,000,000 bytes more.
        self.assertIn(',19438704000000000\r\n', self.export('plan-export-csv'))

        # The stored plan is read in the background after a reload, and comes back whole.
        self.driver.refresh()
        self.wait_ready()
        self.settle()
        self.assertEqual(self.cells('results')[:2], ['Total', '10001'])
        self.assertEqual(self.el('g0-count').get_attribute('value'), '2')

    def test_refused_import_keeps_the_plan(self):
        self.el('plan-example').click()
        self.settle()
        before = self.export('plan-export-json')
        self.import_text('{"cameras": [{"bitrate_kbps": 1000, "retension_days": 30}]}')
        message = self.el('plan-message')
        self.assertTrue(message.is_displayed())
        self.assertIn('cameras[0]: unknown key "retension_days"', message.text)
        self.assertNotIn('quorvex-cli', message.text)
        self.assertEqual(self.export('plan-export-json'), before)
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '#groups > li')), 2)

    def test_export_import_export_gives_the_same_bytes(self):
        self.enter_worked_example()
        self.set_field(self.el('g1-name'), 'Indoor "east", ü')
        self.settle()
        first = self.export('plan-export-json')
        self.el('plan-new').click()
        self.import_text(first)
        self.assertEqual(self.el('g1-name').get_attribute('value'), 'Indoor "east", ü')
        self.assertEqual(self.export('plan-export-json'), first)

    def test_a_timetable_and_the_days_hours_survive_import_and_export(self):
        # A group with a weekly timetable leaves its day's hours out; one without keeps them.
        plan = ('{"cameras": [{"name": "Office", "bitrate_kbps": 4000, "retention_days": 10,'
                ' "event_retention_days": 30, "schedule": [{"on": "MON-fri", "from": "07:00", "to": "19:00"},'
                ' {"on": "Sat-Sun", "record": "events", "event_percent": 20}]},'
                ' {"name": "Yard", "bitrate_kbps": 2000, "hours_per_day": 12, "event_percent": 40,'
                ' "retention_days": 7}]}')
        self.el('plan-new').click()
        self.import_text(plan)
        self.assertFalse(self.el('plan-message').is_displayed())
        first = self.export('plan-export-json')
        exported = json.loads(first)
        office, yard = exported['cameras']
        self.assertEqual([s['on'] for s in office['schedule']], ['mon-fri', 'sat-sun'])
        self.assertEqual(office['event_retention_days'], 30)
        self.assertNotIn('hours_per_day', office)
        self.assertEqual((yard['hours_per_day'], yard['event_percent']), (12, 40))
        self.assertNotIn('schedule', yard)
        self.el('plan-new').click()
        self.import_text(first)
        self.assertEqual(self.export('plan-export-json'), first)
        # A timetable that is no list is refused at its own field.
        self.set_field(self.el('g1-schedule'), 'weekdays')
        self.settle()
        error = self.driver.find_element(By.CSS_SELECTOR, '#groups li[data-index="1"] [data-e="schedule"]')
        self.assertIn('cameras[1] "Yard": schedule', error.text)
        self.assertEqual(self.el('g1-schedule').get_attribute('aria-invalid'), 'true')

    def test_language_switch_and_reload_keep_plan_language_and_units(self):
        self.el('plan-example').click()
        self.set_field(self.el('g0-name'), 'Gate')
        self.select(self.el('language'), 'Español')
        self.select(self.el('units'), 'GiB y TiB (binario)')
        self.settle()
        self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, 'label[for="calc-resolution"]').text, 'Resolución')
        self.assertEqual(Select(self.el('calc-quality')).options[3].text, 'Buena')
        self.assertEqual(self.js('return document.documentElement.lang'), 'es')
        plan = self.export('plan-export-json')
        self.driver.refresh()
        self.wait_ready()
        self.assertEqual(self.el('g0-name').get_attribute('value'), 'Gate')
        self.assertEqual(self.export('plan-export-json'), plan)
        self.assertEqual(Select(self.el('language')).first_selected_option.text, 'Español')
        self.assertEqual(self.cells('results')[0], 'Total')
        self.assertEqual(self.cells('results', 'thead')[-1], 'TiB')

    def test_stored_plan_that_is_refused_starts_empty(self):
        self.js('window.localStorage.setItem("quorvex.web.plan", arguments[0])', '{"cameras": [{"fps": 99}]}')
        self.driver.refresh()
        self.wait_ready()
        self.assertTrue(self.el('plan-message').is_displayed())
        self.assertIn('cameras[0]', self.el('plan-message').text)
        self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, '#groups > li'), [])

    def test_every_plan_field_has_a_labelled_control_at_its_default(self):
        # The planner's fields are the engine's table of the plan's keys: each key has a control
        # in a group or in the storage, labelled with its own words, and starts at its default.
        fields = self.js('return window.quorvexPage.planFields()')
        self.assertGreater(len(fields), 10)
        self.el('group-add').click()
        self.settle()
        # A new group as the page starts it is a plan the engine takes.
        self.assertFalse(self.el('plan-message').is_displayed())
        self.assertEqual(self.cells('results')[:2], ['Total', '1'])
        self.el('storage-use').click()
        english = self.lang_texts()['English']
        missing = []
        segments = [f['key'] for f in fields if f['kind'] == 'segments']
        for f in fields:
            if f['object'] not in ('cameras', 'storage'):
                # A timetable's segment keys are written in the group's timetable, as a list.
                self.assertEqual(segments, ['schedule'], f['key'])
                continue
            if f['object'] == 'storage' and f['kind'] == 'selection' and f['list']:
                ids = ['storage-%s-%s' % (f['key'], choice) for choice in f['choices']]
                label = self.driver.find_element(By.CSS_SELECTOR, '#storage-%s legend' % f['key']).text
                checked = [self.el(i).is_selected() for i in ids]
                self.assertEqual([c for c, on in zip(f['choices'], checked) if on], [f['default']], f['key'])
            else:
                prefix = 'g0-' if f['object'] == 'cameras' else 'storage-'
                if not self.driver.find_elements(By.ID, prefix + f['key']):
                    missing.append(f['key'])
                    continue
                control = self.el(prefix + f['key'])
                by_source = f['excludes'] == 'selections'
                if by_source:
                    # Shown once the group's source is its own.
                    Select(self.el('g0-source')).select_by_value(f['key'])
                self.assertTrue(control.is_displayed(), f['key'])
                label = self.driver.find_element(By.CSS_SELECTOR, 'label[for="%s"]' % control.get_attribute('id')).text
                start = f['default'] if f['default'] is not None else f['suggested']
                if start is not None:
                    self.assertEqual(control.get_attribute('value'), start, f['key'])
                if by_source:
                    Select(self.el('g0-source')).select_by_index(0)
            self.assertEqual(label, english[f['label']], f['key'])
        self.assertEqual(missing, [], 'plan keys without a control')

    def test_every_control_has_a_visible_label(self):
        self.el('plan-example').click()
        self.el('storage-use').click()
        self.settle()
        unlabelled = self.js('''
            return Array.from(document.querySelectorAll('input, select, textarea, output'))
              .filter((c) => c.id !== 'plan-import' ? c.offsetParent !== null : true)
              .filter((c) => !Array.from(c.labels || []).some(
                  (l) => l.htmlFor === c.id && l.getBoundingClientRect().width > 0 && l.textContent.trim()))
              .map((c) => c.id || c.outerHTML);''')
        self.assertEqual(unlabelled, [])
        unnamed = self.js('''return Array.from(document.querySelectorAll('button'))
              .filter((b) => b.offsetParent !== null && !b.textContent.trim()).map((b) => b.outerHTML);''')
        self.assertEqual(unnamed, [])

    def test_keyboard_alone_fills_the_calculator(self):
        self.el('calc-days').send_keys('1')  # a focused list takes the typed value
        self.el('calculate').send_keys('\ue007')  # Enter on the button
        self.assertEqual((self.el('calc-figure').text, self.el('calc-unit').text), ('950400', 'KB'))

    def test_no_horizontal_scroll_on_a_phone(self):
        self.el('plan-example').click()
        self.el('storage-use').click()
        self.settle()
        self.driver.set_window_size(360, 800)
        time.sleep(0.3)
        width, scroll = self.js('return [window.innerWidth, document.documentElement.scrollWidth]')
        self.assertLessEqual(scroll, width, 'the page scrolls sideways at %d px' % width)

    def test_print_is_a_one_page_report(self):
        # The worked example, then the guide's comparison, whose report lists the layouts the
        # text form lists: each one page on A4 and on US Letter.
        self.enter_worked_example()
        for plan, shown, layouts in [(None, ['Entrance', 'Indoor', '24.11', 'raid6', 'Needed'], 0),
                                     (COMPARE_PLAN, ['raid5, raid6', 'Layouts compared', 'and 7 more'], 11)]:
            if plan:
                self.import_text(plan)
            self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
            try:
                report = self.el('report').text
                for words in shown:
                    self.assertIn(words, report)
                self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '#report-layouts tbody tr')), layouts)
                self.assertFalse(self.el('planner').is_displayed())
            finally:
                self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})
            for paper, (w, h) in {'A4': (8.27, 11.69), 'Letter': (8.5, 11)}.items():
                pdf = base64.b64decode(self.driver.execute_cdp_cmd(
                    'Page.printToPDF', {'paperWidth': w, 'paperHeight': h, 'printBackground': False})['data'])
                pages = len(re.findall(rb'/Type\s*/Page(?![s\w])', pdf))
                self.assertEqual(pages, 1, '%s on %s' % ('the comparison' if plan else 'the worked example', paper))


class FromFile(PageTests, unittest.TestCase):
    pass


class FromLocalServer(PageTests, unittest.TestCase):
    @classmethod
    def page_url(cls):
        handler = functools.partial(QuietHandler, directory=SITE)
        cls.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)  # a free port
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        return 'http://127.0.0.1:%d/index.html' % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.shutdown()
        cls.server.server_close()


class Accessibility(PageHelpers, unittest.TestCase):
    """axe-core over each view of the page, in every shipped language, on a phone and a desktop.

    A finding of impact serious or critical fails; the others are listed on stderr.
    """

    AXE = os.environ.get('QUORVEX_AXE', '')

    def axe(self, view):
        if not self.js('return typeof window.axe === "object"'):
            with open(self.AXE, encoding='utf-8') as f:
                self.js(f.read())
        self.driver.set_script_timeout(120)
        found = self.driver.execute_async_script('''
            const done = arguments[arguments.length - 1];
            // No preload: from a file:// page its fetches of the style sheets are refused.
            axe.run(document, { resultTypes: ['violations'], preload: false }).then(
              (r) => done(r.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help,
                                                    nodes: v.nodes.map((n) => n.target.join(' ')) }))),
              (e) => done([{ id: 'axe-failed', impact: 'critical', help: String(e), nodes: [] }]));''')
        for finding in found:
            finding['view'] = view
        return found

    def test_no_serious_or_critical_findings(self):
        self.assertTrue(os.path.isfile(self.AXE), 'axe-core is missing (QUORVEX_AXE=%r): run the '
                        'web_npm_modules test, which runs npm ci' % self.AXE)
        refused = '{"cameras": [{"bitrate_kbps": 1000, "retension_days": 30}]}'
        languages = [o.text for o in Select(self.el('language')).options]
        self.assertGreaterEqual(len(languages), 5)
        found = []
        for width in (360, 1280):
            self.driver.set_window_size(width, 900)
            for language in languages:
                self.js('window.localStorage.clear()')
                self.open()
                self.select(self.el('language'), language)
                where = '%s at %d px' % (language, width)
                self.el('calculate').click()
                found += self.axe('calculator, ' + where)
                self.el('plan-example').click()
                self.el('storage-use').click()
                self.settle()
                found += self.axe('planner with the example, ' + where)
                self.import_text(refused)
                self.assertTrue(self.el('plan-message').is_displayed())
                found += self.axe('refused import, ' + where)
                self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
                try:
                    self.assertTrue(self.el('report').is_displayed())
                    found += self.axe('print view, ' + where)
                finally:
                    self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})
        by_rule = {}
        for f in found:
            by_rule.setdefault((f['impact'] in ('serious', 'critical'), f['id'], f['impact'], f['help']), []).append(f)
        grave = []
        for (fails, rule, impact, help_text), findings in sorted(by_rule.items()):
            line = 'axe %s (%s): %s -- %d views, e.g. %s: %s' % (
                rule, impact, help_text, len(findings), findings[0]['view'], ', '.join(findings[0]['nodes'][:5]))
            if fails:
                grave.append(line)
            print('\n  ' + line, file=sys.stderr)
        self.assertEqual(grave, [])


class BrowserLanguage(unittest.TestCase):
    """The first of the browser's languages that a shipped file serves chooses the language."""

    def test_first_served_language_wins(self):
        for accept, expected in [('fr-FR,pt-BR,en', 'pt'), ('zh-CN,en', 'zh'), ('fr,de', 'en')]:
            driver = start_browser({'intl.accept_languages': accept})
            try:
                driver.get(file_url())
                wait_ready(driver)
                self.assertEqual(driver.execute_script('return document.documentElement.lang'), expected, accept)
            finally:
                stop_browser(driver)


if __name__ == '__main__':
    if not SITE:
        sys.exit('usage: page_test.py SITE_DIR')
    unittest.main(verbosity=2)
