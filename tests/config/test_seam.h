// The test side of the reader's seam: a WOW64 answer the test sets, the
// message box recorded instead of shown, and the configuration file the
// reader opens watched: its reads can be made to fail, and a file the reader
// leaves open is reported.
#ifndef LANTERRA_TEST_SEAM_H
#define LANTERRA_TEST_SEAM_H

#include <string>

struct SeamRecord {
    bool wow64Answer = false;
    int wow64Questions = 0;
    int messagesShown = 0;
    void *owner = nullptr;
    std::string caption;
    std::string text;
    bool readsFail = false;     // every read of the opened file fails with EIO
    int filesOpened = 0;        // opened by the reader
    int filesOpen = 0;          // opened by the reader and not closed
};

extern SeamRecord seam;

// Clears the table as the panel does before reading, sets moduleDir and the
// WOW64 answer, and runs LoadConfiguration with a recognisable owner. With
// readsFail the file opens as usual but every read of it fails. A file still
// open when the reader returns is a test failure.
int RunReader(const std::string &dir, bool wow64, bool readsFail = false);

#endif
