// The tracking of the reader's reports: the observer that lanterra-check gives
// the reader. It keeps the file line of every read (the reader counts reads,
// and a long line takes more than one), the entry block being read and the one
// before it, and hands each line and block to the checks (check_parts.h).
#ifndef LANTERRA_CHECK_CHECK_TRACK_H
#define LANTERRA_CHECK_CHECK_TRACK_H

#include "reader.h"

// Which part of the file the reader is reading.
enum TrackPhase {
    PHASE_PANEL,        // what the panel reads
    PHASE_AFTER_ERROR,  // what follows the panel's first error, once it is fixed
    PHASE_UNREAD        // what follows the 50th entry: never read
};

// Forgets everything: the panel's reading starts at line 1 of a new file.
void StartTracking();

// The part of the file that the following reads belong to.
void SetTrackPhase(TrackPhase phase);

// A run of the reader that starts on file line firstLine (the reader counts
// its lines from 1 again), and its end.
void StartRun(int firstLine);
void EndRun();

// The observer: hands each read, entry and error of the reader to the checks.
void Observe(const ConfigEvent *event);

// After an error: read on from the first comment line after this line.
int ResumeAfter();

// The file line on which the next read begins.
int NextLine();

// The line of the title that the panel shows; 0 for none.
int TitleLine();

#endif
