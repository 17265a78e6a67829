#pragma once

#include <QString>

// Why a file the program writes (a document, an export, a printout, the
// preferences) could not be written: the step the system refused and the
// errno it gave. The step tells whether a refusal of permission was about
// the folder (the new file is made there, and renamed there) or about the
// file itself. What the user reads comes from here alone.
struct WriteFailure
{
    enum class Step {
        None,
        Folder,       // opening the file's folder
        ExistingFile, // the file in place: a folder, or one that may not be written
        Create,       // making the new file in the folder
        Permissions,  // giving the new file who may read the old one (mode, access list)
        ReadPermissions, // reading who may read the old file (its attributes, its access list)
        Write,
        Sync,         // the new file's bytes to the disk
        Name,         // the new file's hidden name in the folder
        LookUp,       // what the path names now, where its links lead
        Replace,      // renaming the new file over the old one
        KeepPrevious, // the previous content kept beside the file (the preferences' second
                      // name, the copy made before a file is written in place)
        ReadPrevious, // reading it to keep a copy
        StateFolder,  // the kept copy in the user's state folder: the folder made, opened or
                      // written (stateFolder names it)
    };
    Step step = Step::None;
    int error = 0; // errno; 0 when the system gave none
    // A file written in place whose previous content could not be put back
    // after the failure: the kept copy that holds it, which stays.
    QString keptCopy;
    // Step::StateFolder: the state folder's path; empty where it has none.
    QString stateFolder;
    // A write in place that failed once the file was reserved or written:
    // its content is the previous one again (or in keptCopy), but its size
    // and date may have moved.
    bool touched = false;

    bool failed() const { return step != Step::None; }

    // The reason in words a user understands, localised (the disk is full,
    // the folder read-only, ...); the system's own words when none fits.
    // Then, on a line of its own, where the kept copy is, when one stays.
    // Empty when nothing is known.
    QString reason() const;
    // The step and the system's words, for a line of diagnostics:
    // "write: No space left on device".
    QString describe() const;
    // Both, for a line on standard error: "REASON (STEP: WORDS)", then
    // where the kept copy is, when one stays.
    QString diagnostic() const;

    static WriteFailure at(Step step, int error) { return {step, error, QString(), QString(), false}; }

private:
    QString cause() const;
    QString keptCopyText() const;
};
