// Renders the studio logo animation and encodes it with ffmpeg.
//   logovideo --out FILE.mp4 --ffmpeg PATH [--codec libx264|mpeg4] [--preview DIR]
#include <cairo.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "LogoScene.h"

extern char** environ;

namespace {

struct Options {
  std::string out, ffmpeg, codec = "libx264", preview;
};

bool Parse(int argc, char** argv, Options& o) {
  if ((argc - 1) % 2 != 0) return false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--out") o.out = value;
    else if (key == "--ffmpeg") o.ffmpeg = value;
    else if (key == "--codec") o.codec = value;
    else if (key == "--preview") o.preview = value;
    else return false;
  }
  if (o.codec != "libx264" && o.codec != "mpeg4") return false;
  // A preview folder is enough by itself; otherwise both the output file and the encoder path must
  // be given.
  return !o.preview.empty() || (!o.out.empty() && !o.ffmpeg.empty());
}

// Loops because write() on a pipe may take only part of a frame; data and size move on by what was
// accepted. An interrupted call is retried, and any other error returns false, which stops the
// frame loop in main.
bool WriteAll(int fd, const unsigned char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

int Preview(const std::string& dir) {
  std::filesystem::create_directories(dir);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, logo::kWidth, logo::kHeight);
  cairo_t* cr = cairo_create(s);
  for (double t : {0.4, 0.9, 1.3, 1.8, 2.6, 3.7}) {
    logo::DrawFrame(cr, t);
    cairo_surface_flush(s);
    // The name carries tenths of a second, so the frame at 2.6 s becomes logo_26.png. Times closer
    // together than 0.1 s could share a name and overwrite each other.
    const std::string path = dir + "/logo_" + std::to_string(static_cast<int>(t * 10)) + ".png";
    cairo_surface_write_to_png(s, path.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::fprintf(stderr, "usage: logovideo --out FILE.mp4 --ffmpeg PATH [--codec libx264|mpeg4] "
                         "[--preview DIR]\n");
    return 2;
  }
  if (!o.preview.empty()) return Preview(o.preview);
  std::error_code ec;
  // The error code overload keeps this from throwing. A bare file name has an empty parent path,
  // and that must not stop the run.
  std::filesystem::create_directories(std::filesystem::path(o.out).parent_path(), ec);

  const std::string size = std::to_string(logo::kWidth) + "x" + std::to_string(logo::kHeight);
  // Options before "-i" describe the raw input, which has no header, so size, rate and pixel order
  // must match what the loop below writes. Cairo's ARGB32 is a native 32-bit word, which lies in
  // memory as B, G, R, A on a little-endian machine. "-y" matters because stdin carries the frames
  // and cannot answer an overwrite prompt.
  std::vector<std::string> args = {o.ffmpeg, "-hide_banner", "-loglevel", "error", "-y",
                                   "-f", "rawvideo", "-pix_fmt", "bgra", "-s", size,
                                   "-r", std::to_string(logo::kFps), "-i", "-",
                                   "-an", "-c:v", o.codec};
  if (o.codec == "libx264") {
    args.insert(args.end(), {"-preset", "veryfast", "-crf", "20", "-tune", "animation"});
  } else {
    args.insert(args.end(), {"-q:v", "3"});
  }
  args.insert(args.end(), {"-pix_fmt", "yuv420p", "-movflags", "+faststart", "-map_metadata",
                           "-1", o.out});

  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("logovideo: pipe");
    return 1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
  // The child must not keep a copy of the write end, or its own stdin would never reach end of
  // file.
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  // These pointers lead into the strings of args, so args must stay unchanged until the spawn is
  // done. The list ends with a null pointer, as exec requires.
  std::vector<char*> argvp;
  for (std::string& a : args) argvp.push_back(a.data());
  argvp.push_back(nullptr);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, argvp[0], &actions, nullptr, argvp.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[0]);
  // posix_spawnp returns the error code itself, so the message uses err and not errno.
  if (err != 0) {
    std::fprintf(stderr, "logovideo: cannot start %s: %s\n", argvp[0], std::strerror(err));
    close(fds[1]);
    return 1;
  }
  // Set after the spawn, because an ignored signal stays ignored across exec and the encoder would
  // inherit it.
  signal(SIGPIPE, SIG_IGN);  // a dying encoder shows up as a failed write, not a crash

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, logo::kWidth, logo::kHeight);
  cairo_t* cr = cairo_create(surface);
  // A failed surface skips the frame loop but still runs the cleanup below, so the pipe is closed
  // and the child is waited for.
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  const int stride = cairo_image_surface_get_stride(surface);
  std::vector<unsigned char> row(static_cast<size_t>(logo::kWidth) * 4);
  for (int f = 0; ok && f < logo::kFrames; ++f) {
    logo::DrawFrame(cr, static_cast<double>(f) / logo::kFps);
    // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (stride == logo::kWidth * 4) {
      ok = WriteAll(fds[1], data, static_cast<size_t>(stride) * logo::kHeight);
    } else {
      // Raw video has no gaps between rows, so if cairo pads them only the first 720 * 4 = 2880
      // bytes of each are sent.
      for (int y = 0; ok && y < logo::kHeight; ++y) {
        ok = WriteAll(fds[1], data + static_cast<size_t>(y) * stride, row.size());
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  // Closing the write end is what tells the encoder that the video is over. It has to come before
  // waitpid, or both processes would wait for each other.
  close(fds[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  const bool encoded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  // Either side can fail alone: a write may break, or the encoder may take every frame and still
  // exit with an error. In both cases the partial file is removed.
  if (!ok || !encoded) {
    std::fprintf(stderr, "logovideo: encoding %s failed\n", o.out.c_str());
    std::remove(o.out.c_str());
    return 1;
  }
  std::printf("logovideo: %s, %d frames at %d fps\n", o.out.c_str(), logo::kFrames, logo::kFps);
  return 0;
}
