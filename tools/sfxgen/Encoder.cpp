/*
 * Encodes a WAV by building an ffmpeg argument list and running it as a child process. Both
 * functions block until the child ends and report failure as false, with a message on stderr when
 * the start or the encoding fails.
 */
#include "Encoder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>

extern char** environ;

namespace sfx {

bool RunProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The spawn call wants char* but does not write to the strings; they stay owned by argv, which
  // must outlive the call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (err != 0) {
    std::fprintf(stderr, "sfxgen: cannot start %s: %s\n", args[0], std::strerror(err));
    return false;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  // A child killed by a signal counts as failed, just like a nonzero exit status.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool EncodeVorbis(const std::string& ffmpeg, const std::string& codec, const std::string& wav,
                  const std::string& ogg) {
  std::vector<std::string> argv = {ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin",
                                   "-y", "-i", wav, "-map_metadata", "-1", "-c:a", codec};
  if (codec == "vorbis") {
    argv.insert(argv.end(), {"-strict", "-2", "-b:a", "160k"});
  } else {
    argv.insert(argv.end(), {"-q:a", "5"});
  }
  argv.push_back(ogg);
  if (!RunProgram(argv)) {
    std::fprintf(stderr, "sfxgen: encoding %s failed\n", ogg.c_str());
    std::remove(ogg.c_str());  // never leave a half-written file behind
    return false;
  }
  return true;
}

}  // namespace sfx
