#pragma once

#include <QStringList>

// Which of Qt Multimedia's backends plays the program's sounds.
//
// Qt 6.4 on Debian ships two: GStreamer (Qt's default) and FFmpeg. The
// GStreamer one needs GStreamer's plugins, which the packages only recommend;
// on a machine set up without them it dies with SIGSEGV at the first music
// (and at the first short sound once an audio device is found). The FFmpeg
// one needs only libraries that Qt Multimedia's package depends on, so it
// works wherever Qt Multimedia is installed. The program therefore always
// asks for FFmpeg, whatever the environment says. Where no backend can be
// loaded at all, Qt Multimedia would abort the program at its first use: the
// program then uses none of it and stays silent.
namespace MediaBackend {

// The name of the backend the program asks for.
inline constexpr char kChosen[] = "ffmpeg";

// True when the FFmpeg backend is found in one of these plugin folders (in
// their "multimedia" sub-folder) and its library loads.
bool isLoadable(const QStringList &pluginFolders);

// Chooses the FFmpeg backend for the rest of the run, once, before anything
// of Qt Multimedia is created, looking in Qt's plugin folders. Returns
// whether Qt Multimedia may be used: false means play nothing.
bool ready();

} // namespace MediaBackend
