"""Configurations as a deployer writes them, for the release tests: two that
the panel reads without an error, and the mistakes of the field in which it
reports one, each with the words of the panel's message (its caption, its
line and its text) as the installer and lanterra-update give them."""

FRONT_DESK = (b'WINLABEL "Front Desk"\r\n\r\n; Notepad for the daily notes\r\nNOTEPAD\r\n'
              b'C:\\WINDOWS\\SYSTEM32\\NOTEPAD.EXE\r\nNO PARAMETERS\r\nNotes\r\n')
FRONT_DESK_TITLE, FRONT_DESK_CAPTIONS = "Front Desk - Quillarn (TM) Lanterra", ["Notes"]

BACK_OFFICE = (b'WINLABEL "Back Office"\r\n\r\n; Console\r\nCONSOLE\r\nC:\\WINDOWS\\SYSTEM32\\CMD.EXE\r\n'
               b'NO PARAMETERS\r\nConsole\r\n')
BACK_OFFICE_TITLE, BACK_OFFICE_CAPTIONS = "Back Office - Quillarn (TM) Lanterra", ["Console"]

BROKEN = {
    "a comment written with #": (b"# Till panel for all 40 shops\r\n" + FRONT_DESK,
                                 ['"Lanterra Error: No comment line"', "Line 1; Comment line expected"]),
    "a title of 41 bytes": (b'; Notepad\r\nNOTEPAD\r\nC:\\WINDOWS\\NOTEPAD.EXE\r\n\r\nNotes\r\nWINLABEL "' + b"x" * 41
                            + b'"\r\n', ['"Lanterra Error: WINLABEL too long"', "Line 6; WINLABEL too long"]),
}
