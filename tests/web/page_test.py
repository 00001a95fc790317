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
from selenium.webdriver.common.by import By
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


class PageTests:
    """The checks, run once per origin by the subclasses below."""

    url = None
    driver = None

    # ---- helpers ---------------------------------------------------------------------------

    def open(self):
        self.driver.get(self.url)
        self.wait_ready()

    def wait_ready(self):
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script('return document.documentElement.dataset.ready === "true"'))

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

    def import_text(self, text):
        path = os.path.join(self.tmp, 'plan-%d.json' % time.monotonic_ns())
        with open(path, 'w', encoding='utf-8') as f:
            f.write(text)
        before = self.js('return window.quorvexPage.importCount || 0')
        self.el('plan-import').send_keys(path)
        WebDriverWait(self.driver, 60).until(
            lambda d: d.execute_script('return (window.quorvexPage.importCount || 0) > arguments[0]', before))
        self.settle()

    def export(self, button_id):
        self.js('window.quorvexPage.lastExport = null')
        self.el(button_id).click()
        return self.js('return window.quorvexPage.lastExport.text')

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

    def test_installed_arrays_show_each_group_its_days_and_the_shortfall(self):
        self.import_text('{"cameras": [{"name": "Yard", "bitrate_kbps": 1000}, {"name": "Gate", "bitrate_kbps": 1000, '
                         '"retention_days": 2000}], "storage": {"disk_tb": 4, "raid": "raid5", "arrays": 1}}')
        # 7.2 TB for 21.6 GB a day: 333 days; the yard, without a retention, is kept those.
        first = [c.text for c in self.driver.find_elements(By.CSS_SELECTOR, '#results tbody tr:first-child > *')]
        self.assertEqual(first[5:], ['333', '3.60'])
        storage = self.el('storage-results').text
        self.assertIn('Disks per array\n3 (the least for RAID 5), 2 holding data', storage)
        self.assertIn('Days that fit\n333', storage)
        self.assertIn('Needed\n–', storage)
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

    def test_ten_thousand_groups(self):
        plan = {'cameras': [{'name': 'Camera %d' % i, 'bitrate_kbps': 1000 + i, 'retention_days': 30}
                            for i in range(10000)]}
        started = time.monotonic()
        self.import_text(json.dumps(plan))
        seconds = time.monotonic() - started
        total = self.cells('results')
        self.assertEqual(total[:2], ['Total', '10000'])
        # 30 days of sum(1000..10999) kbit/s: 59,995,000 kbit/s x 125 x 86,400 x 30 bytes.
        self.assertIn(',19438380000000000\r\n', self.export('plan-export-csv'))
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, '#groups > li')), 50)
        self.assertIn('1–50 / 10000', self.el('pager-top').text)
        print('\n  10,000 groups imported and shown in %.2f s' % seconds, file=sys.stderr)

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
        self.enter_worked_example()
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': 'print'})
        try:
            report = self.el('report').text
            self.assertIn('Entrance', report)
            self.assertIn('Indoor', report)
            self.assertIn('24.11', report)
            self.assertIn('raid6', report)
            self.assertIn('Needed', report)
            self.assertFalse(self.el('planner').is_displayed())
        finally:
            self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': ''})
        for paper, (w, h) in {'A4': (8.27, 11.69), 'Letter': (8.5, 11)}.items():
            pdf = base64.b64decode(self.driver.execute_cdp_cmd(
                'Page.printToPDF', {'paperWidth': w, 'paperHeight': h, 'printBackground': False})['data'])
            pages = len(re.findall(rb'/Type\s*/Page(?![s\w])', pdf))
            self.assertEqual(pages, 1, paper)


class FromFile(PageTests, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.url = 'file://' + os.path.join(SITE, 'index.html')
        cls.driver = start_browser()
        cls.driver.get(cls.url)

    @classmethod
    def tearDownClass(cls):
        stop_browser(cls.driver)


class FromLocalServer(PageTests, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=SITE)
        cls.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)  # a free port
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = 'http://127.0.0.1:%d/index.html' % cls.server.server_address[1]
        cls.driver = start_browser()
        cls.driver.get(cls.url)

    @classmethod
    def tearDownClass(cls):
        stop_browser(cls.driver)
        cls.server.shutdown()
        cls.server.server_close()


class BrowserLanguage(unittest.TestCase):
    """The first of the browser's languages that a shipped file serves chooses the language."""

    def test_first_served_language_wins(self):
        for accept, expected in [('fr-FR,pt-BR,en', 'pt'), ('zh-CN,en', 'zh'), ('fr,de', 'en')]:
            driver = start_browser({'intl.accept_languages': accept})
            try:
                driver.get('file://' + os.path.join(SITE, 'index.html'))
                WebDriverWait(driver, 20).until(
                    lambda d: d.execute_script('return document.documentElement.dataset.ready === "true"'))
                self.assertEqual(driver.execute_script('return document.documentElement.lang'), expected, accept)
            finally:
                stop_browser(driver)


if __name__ == '__main__':
    if not SITE:
        sys.exit('usage: page_test.py SITE_DIR')
    unittest.main(verbosity=2)
