"""Headless Chromium from Debian, driven by Selenium, opening the editor page
from its file. A missing browser or driver is an error, never a skip."""
import base64
import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

CHROMIUM = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"


class Browser:
    """One Chromium with a fresh profile and a download folder of its own."""

    def __init__(self, page):
        for path, package in ((CHROMIUM, "chromium"), (DRIVER, "chromium-driver")):
            if not os.path.exists(path):
                raise RuntimeError("%s is missing (Debian package %s; scripts/setup installs it)" % (path, package))
        if not os.path.isfile(page):
            raise RuntimeError("the editor page %s has not been built (make build)" % page)
        self.page = os.path.abspath(page)
        self.profile = tempfile.mkdtemp(prefix="lanterra-editor-profile-")
        self.downloads = tempfile.mkdtemp(prefix="lanterra-editor-downloads-")
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--user-data-dir=" + self.profile, "--window-size=1600,1200"):
            options.add_argument(flag)
        options.add_experimental_option("prefs", {"download.default_directory": self.downloads,
                                                  "download.prompt_for_download": False})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service(DRIVER), options=options)
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads})
        self.open()

    def open(self):
        self.driver.get("file://" + self.page)
        WebDriverWait(self.driver, 60).until(lambda d: d.execute_script(
            "return document.body.classList.contains('ready')"))

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait(self, script, timeout=30):
        WebDriverWait(self.driver, timeout).until(lambda d: d.execute_script(script))

    def find(self, css):
        return self.driver.find_element(By.CSS_SELECTOR, css)

    def finds(self, css):
        return self.driver.find_elements(By.CSS_SELECTOR, css)

    def check_json(self, data, wow64=True):
        """lanterra-check --json as the page runs it, on the given bytes."""
        return self.run("return lanterraEditor.checkJson(arguments[0], arguments[1])",
                        base64.b64encode(data).decode("ascii"), wow64)

    def open_bytes(self, data, name="lanterra.cfg"):
        """Opens bytes through the page's own file input."""
        folder = tempfile.mkdtemp(prefix="lanterra-editor-open-")
        path = os.path.join(folder, name)
        with open(path, "wb") as f:
            f.write(data)
        self.run("document.getElementById('status').textContent = ''")
        self.find("#open-input").send_keys(path)
        self.wait("return lanterraEditor.state() && document.getElementById('status').textContent"
                  ".startsWith('Opened %s')" % name)
        shutil.rmtree(folder, ignore_errors=True)

    def console_errors(self):
        return [e for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)
            shutil.rmtree(self.downloads, ignore_errors=True)
