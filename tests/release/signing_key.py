"""A throwaway code-signing certificate, made by openssl, for the release
tests that sign: Make(folder, password) writes cert.pem and its PKCS#12 file
sign.pfx (key and certificate, under password) into folder and gives the
path of sign.pfx."""
import os
import subprocess


def Make(folder, password):
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "key.pem",
                    "-out", "cert.pem", "-days", "2", "-subj", "/CN=Lanterra Test Signing",
                    "-addext", "extendedKeyUsage=codeSigning", "-addext", "keyUsage=digitalSignature"],
                   cwd=folder, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["openssl", "pkcs12", "-export", "-inkey", "key.pem", "-in", "cert.pem", "-out", "sign.pfx",
                    "-passout", "pass:" + password], cwd=folder, check=True)
    return os.path.join(folder, "sign.pfx")
