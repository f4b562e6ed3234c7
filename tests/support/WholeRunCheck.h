#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/EncodingChoice.h"
#include "platform/files/InputChannel.h"

// Runs the whole program on a text through the scripted screen, in a given folder, and checks
// everything that must hold whatever the text: the results file parses back, the per-length
// counts add up to the total, the distinct count is the number of listed words, every listed
// word is capitalised, made of letters and listed under its own length, the shares and the
// average are numbers in range, the report box shows the file's report, every progress title
// is a share from 0 to 100, and the counts and words agree with a plain reference count of the
// text in the encoding it was read in: the one chosen as `encoding` says, a question answered
// with its default, the encoding found. The input is read in blocks of readBlockBytes. Returns
// what was wrong, or an empty string.
std::string CheckWholeRun(std::string_view text, const std::filesystem::path& folder,
                          std::size_t readBlockBytes = InputChannel::kBlockBytes,
                          EncodingChoice encoding = {});

// Every way of choosing the encoding: asked, as found, and each encoding given.
std::vector<EncodingChoice> EveryEncodingChoice();
