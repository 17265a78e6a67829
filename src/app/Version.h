#pragma once

// The version data of the application, set once at start-up.
namespace Version {

constexpr int kMajor = 5;
constexpr int kMinor = 1;
constexpr int kRevision = 2;
constexpr int kBuild = 1;
constexpr int kStageFinal = 3;
constexpr const char *kLong = "Tallivor 5.1.2";
// The application's version text, the one the about box shows.
constexpr const char *kShort = "5.1.2";

} // namespace Version
