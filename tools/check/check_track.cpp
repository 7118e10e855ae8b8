/*
 * Follows the reader's reports for lanterra-check and turns each one into checks tied to real file
 * lines. Observe sends each event to OnRead, OnEntry or OnError by its kind, and all three share
 * one static Tracker. The expected order is StartTracking once per file, then StartRun and EndRun
 * around each run of the reader, with SetTrackPhase marking which part of the file the following
 * reads belong to. OnRead moves the file line on only at a line end, so two reads of one long line
 * keep one line number. OnEntry checks the block it has collected and keeps it as the block
 * before, and OnError records the panel's error or a later one, plus where reading resumes.
 */
#include "check_track.h"

#include <limits.h>
#include <string.h>

#include "check_parts.h"
#include "findings.h"
#include "line_rules.h"
#include "text.h"

struct Tracker {
    TrackPhase phase;
    int nextLine;               // file line on which the next read begins
    int readLine;               // file line of the latest read
    int lastKind;               // what the latest read was taken for
    int pendingSplitLine;       // a read filled its buffer without the line end: its line
    int pendingSplitSize;       // and that buffer's size, until the next read tells more
    // The ReadWhat text for the kind of read that was split. It is passed to CheckLongLine once
    // the next read shows what followed.
    const char *pendingSplitWhat;
    // True only until the first read after StartTracking; StartRun does not set it again.
    bool firstRead;
    // A title read in the panel phase waits here. The next read or EndRun makes it the shown
    // title, and an error on the title's own read clears it first.
    int pendingTitleLine;       // a title line whose validity is not yet known
    int titleLine;              // the line of the title the panel shows
    char titleText[RAW_LINE_SIZE];  // the latest title line read, for its error
    int resumeAfter;            // after an error, read on from the first comment line after this one
    // The block being read.
    int headerLine;
    // Indexed by kind minus LINE_ICON, so LINE_PARAMETERS gives 2; this needs those kinds to be
    // consecutive and in field order.
    int fieldLines[FIELD_COUNT];
    char raw[FIELD_COUNT][RAW_LINE_SIZE];   // the field lines as delivered, up to a NUL
    // The block read before.
    BlockHistory previous;
    // The captions of the blocks read, for parameters that repeat one.
    char captions[MAX_ENTRIES][BUTTON_LABEL_SIZE];
    // Never above MAX_ENTRIES; OnEntry stops adding captions at that count.
    int captionCount;
};

static Tracker track;

void StartTracking()
{
    // Zeroing also clears titleLine, resumeAfter and the captions, which StartRun leaves alone.
    memset(&track, 0, sizeof track);
    track.firstRead = true;
    // Goes through SetTrackPhase so the findings also learn that they are not after an error.
    SetTrackPhase(PHASE_PANEL);
    StartRun(1);
}

void SetTrackPhase(TrackPhase phase)
{
    track.phase = phase;
    // Findings are told only whether this is the part after the panel's first error.
    SetFindingsAfterError(phase == PHASE_AFTER_ERROR);
}

// Resets only the positions within a run and the previous-block history. The title, the captions
// and resumeAfter carry over from run to run.
void StartRun(int firstLine)
{
    track.nextLine = firstLine;
    track.readLine = firstLine;
    track.pendingSplitLine = 0;
    track.lastKind = LINE_EMPTY;
    track.headerLine = firstLine;
    track.previous.endLine = 0;
    track.previous.headerLine = 0;
    track.previous.onlyEmptySince = false;
    track.previous.captionComment = false;
}

void EndRun()
{
    // A title read last in a run, with no read after it to confirm it, is kept only in the panel
    // phase.
    if (track.pendingTitleLine && track.phase == PHASE_PANEL)
        track.titleLine = track.pendingTitleLine;
    track.pendingTitleLine = 0;
}

int ResumeAfter() { return track.resumeAfter; }
int NextLine() { return track.nextLine; }
int TitleLine() { return track.titleLine; }

static const char *ReadWhat(int lineKind)
{
    switch (lineKind) {
    case LINE_ICON: return "icon line";
    case LINE_APPLICATION: return "application line";
    case LINE_PARAMETERS: return "parameters line";
    case LINE_CAPTION: return "caption line";
    default: return "the line";
    }
}

// Moves the file line on, and hands a line split by the read before to the checks.
static void FollowLines(const ConfigEvent *event, int line, bool unread)
{
    int count = event->lineLength;
    const char *text = event->lineText;
    // A pending split is reported when the next read arrives. The last argument tells whether that
    // read was only the line end, that is, whether the line filled its read exactly or ran past
    // it.
    if (count > 0 && track.pendingSplitLine && !unread)
        // The previous read stopped at its buffer's end, and this one takes the rest.
        CheckLongLine(track.pendingSplitLine, track.pendingSplitSize, track.pendingSplitWhat,
                      count == 1 && text[0] == '\n');
    track.pendingSplitLine = 0;
    bool lineEnd = count > 0 && text[count - 1] == '\n';
    // Reading bufferSize - 1 bytes with no line end means the buffer was full. For example,
    // bufferSize 256, 255 bytes read and no '\n' marks this line as split.
    if (count > 0 && count == event->bufferSize - 1 && !lineEnd) {
        track.pendingSplitLine = line;
        track.pendingSplitSize = event->bufferSize;
        track.pendingSplitWhat = ReadWhat(event->lineKind);
    }
    // The line moves on only at a line end, and it stops at INT_MAX so it cannot overflow.
    if (lineEnd && track.nextLine < INT_MAX)
        track.nextLine++;
    track.readLine = line;
    // Any read after a title confirms it. OnRead sets pendingTitleLine only after this call, so a
    // title's own read does not promote it.
    if (track.pendingTitleLine) {
        track.titleLine = track.pendingTitleLine;
        track.pendingTitleLine = 0;
    }
}

static void OnRead(const ConfigEvent *event)
{
    // Taken before FollowLines moves nextLine on: this is the line on which this read started.
    int line = track.nextLine;
    int count = event->lineLength;
    const char *text = event->lineText;
    bool unread = track.phase == PHASE_UNREAD;
    // Worked out before FollowLines clears the pending split: it tells whether this read continues
    // a split line.
    bool restOfLine = count > 0 && track.pendingSplitLine;
    FollowLines(event, line, unread);
    bool firstRead = track.firstRead;
    track.firstRead = false;

    switch (event->lineKind) {
    case LINE_UNREAD:
        if (count > 0 && !unread)
            CheckLastLine(text, line);
        break;
    case LINE_TITLE:
        CopyText(track.titleText, text);
        // In the after-error phase a title changes nothing, because only the panel's reading
        // decides the shown title.
        if (unread)
            CheckUnreadLine(LINE_TITLE, line);
        else if (track.phase == PHASE_PANEL)
            track.pendingTitleLine = line;
        break;
    case LINE_HEADER:
        track.headerLine = line;
        // Cleared so that a field this block never reads does not show the previous block's text.
        memset(track.raw, 0, sizeof track.raw);
        if (unread)
            CheckUnreadLine(LINE_HEADER, line);
        break;
    case LINE_NOT_COMMENT:
        if (count > 0 && !unread)
            ExplainNotComment(text, line, firstRead, restOfLine, &track.previous);
        // A comment line taken as the caption above begins the next block.
        track.resumeAfter = track.previous.onlyEmptySince && track.previous.captionComment
                                ? track.previous.endLine - 1
                                : line;
        break;
    case LINE_ICON:
    case LINE_APPLICATION:
    case LINE_PARAMETERS:
    case LINE_CAPTION: {
        int field = event->lineKind - LINE_ICON;
        track.fieldLines[field] = line;
        CopyText(track.raw[field], text);
        if (count > 0 && !unread)
            CheckFieldCut(text, count, line, ReadWhat(event->lineKind));
        break;
    }
    default:
        break;
    }
    track.lastKind = event->lineKind;
    // Any non-empty read ends the run of only empty lines that OnEntry starts after each block.
    if (event->lineKind != LINE_EMPTY)
        track.previous.onlyEmptySince = false;
}

// The EntryBlock points into the tracker's raw lines and captions rather than holding its own
// copies.
static void CheckBlock(const LauncherEntry *entry, int buttonNumber)
{
    EntryBlock block = {};
    block.entry = entry;
    block.buttonNumber = buttonNumber;
    block.headerLine = track.headerLine;
    for (int f = 0; f < FIELD_COUNT; f++) {
        block.fieldLines[f] = track.fieldLines[f];
        block.raw[f] = track.raw[f];
    }
    // This block's own caption is not among them yet; OnEntry adds it after the checks.
    block.captions = track.captions;
    block.captionCount = track.captionCount;
    // When a title line sits inside the block, the field checks are skipped.
    if (CheckTitleInBlock(&block))
        return;
    // The application check is told whether the icon check has already reported the application as
    // missing.
    bool applicationMissingSaid = CheckIconLine(&block);
    CheckApplicationLine(&block, applicationMissingSaid);
    CheckNetworkPaths(&block);
    CheckParametersLine(&block);
    CheckCaptionLine(&block);
}

static void OnEntry(const ConfigEvent *event)
{
    const LauncherEntry *entry = event->entry;
    if (track.phase == PHASE_UNREAD)
        return;
    int buttonNumber = 0;
    if (track.phase == PHASE_PANEL) {
        // A kept entry records its lines at index launcherTable.entryCount and gets button number
        // index + 1. An entry that is not kept is checked with button number 0.
        int index = launcherTable.entryCount;
        if (event->kept) {
            checkResult.entryLines[index] = track.headerLine;
            checkResult.applicationLines[index] = track.fieldLines[FIELD_APPLICATION];
            buttonNumber = index + 1;
        }
        // Every 64BIT entry read in the panel phase is counted, whether it is kept or not.
        if (entry->appType == APP_64BIT)
            checkResult.hiddenOn32Bit++;
    }
    CheckBlock(entry, buttonNumber);
    // Empty labels are not recorded, and recording stops at MAX_ENTRIES.
    if (track.captionCount < MAX_ENTRIES && entry->buttonLabel[0])
        CopyText(track.captions[track.captionCount++], entry->buttonLabel);
    BlockHistory &previous = track.previous;
    previous.headerLine = track.headerLine;
    // The block is taken to end on its caption line; OnRead's resume rule counts back from this
    // line.
    previous.endLine = track.fieldLines[FIELD_CAPTION];
    previous.onlyEmptySince = true;
    // The block counts as a banner when its icon or application line begins with ';', or when any
    // of its fields is a title line.
    previous.banner = track.raw[FIELD_ICON][0] == ';' || track.raw[FIELD_APPLICATION][0] == ';';
    for (int f = 0; f < FIELD_COUNT; f++)
        previous.banner = previous.banner || IsTitleLine(track.raw[f]);
    previous.captionComment = track.raw[FIELD_CAPTION][0] == ';';
}

static void OnError(const ConfigEvent *event)
{
    // After a non-comment line, OnRead has already set resumeAfter; otherwise reading resumes
    // after the latest read.
    if (track.lastKind != LINE_NOT_COMMENT)
        track.resumeAfter = track.readLine;
    if (track.lastKind == LINE_TITLE)
        track.pendingTitleLine = 0;
    bool missingField = track.lastKind >= LINE_ICON && track.lastKind <= LINE_CAPTION;
    int line = missingField ? track.headerLine : track.readLine;
    if (track.phase == PHASE_PANEL) {
        checkResult.messageShown = true;
        checkResult.errorKind = event->errorKind;
        checkResult.errorLine = event->errorKind == CONFIG_ERROR_NO_FILE ? 0 : line;
        CopyText(checkResult.caption, event->caption);
        CopyText(checkResult.text, event->message);
        if (missingField)
            ExplainMissingField(track.headerLine);
    } else if (track.phase == PHASE_AFTER_ERROR) {
        NoteLaterError(line, event->detail, event->caption);
    }
    // Title errors are explained in both the panel and the after-error phases.
    if (track.lastKind == LINE_TITLE && track.phase != PHASE_UNREAD)
        ExplainTitleError(event->errorKind, track.titleText, track.readLine);
}

void Observe(const ConfigEvent *event)
{
    // Event kinds other than read, entry and error are ignored.
    switch (event->eventKind) {
    case CONFIG_READ: OnRead(event); break;
    case CONFIG_ENTRY: OnEntry(event); break;
    case CONFIG_ERROR: OnError(event); break;
    default: break;
    }
}
