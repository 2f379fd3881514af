/* kavelto-raw-read: the floor of the headless benchmark. Reads the named
   files in the 64 KiB blocks the program's record files read ahead in and
   nothing else (no parsing, no screen), and, where an operation writes an
   output, writes as many bytes to a file in 64 KiB blocks. What an
   operation costs beyond this is the program's own work.

   Written in C against the C library alone, so that the floor's own start
   costs no more than any small system program's: a floor that loaded a
   runtime of its own would flatter every ratio measured against it. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { kBlock = 64 * 1024 };

static const char kUsage[] =
    "usage: kavelto-raw-read [--list FILE] [--write FILE BYTES] [PATH...]\n"
    "Reads each file (a list file names one a line) in 64 KiB blocks and, with\n"
    "--write, writes BYTES bytes to FILE in 64 KiB blocks; prints the files,\n"
    "bytes and reads it made.\n";

static unsigned char buffer[kBlock];
static uint64_t checksum;
static long long bytes;
static long reads;
static long files;

static int wholeNumber(const char* text) {
  size_t length = strlen(text);
  return length > 0 && length <= 12 && strspn(text, "0123456789") == length;
}

static int readFile(const char* path) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    fprintf(stderr, "kavelto-raw-read: cannot open %s\n", path);
    return 0;
  }
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    ++reads;
    bytes += got;
    /* The bytes themselves are not looked at: the floor is the reading. */
    checksum = checksum * 31 + buffer[0];
  }
  close(fd);
  ++files;
  return 1;
}

static int readList(const char* listPath) {
  FILE* list = fopen(listPath, "r");
  if (list == NULL) {
    fprintf(stderr, "kavelto-raw-read: cannot read %s\n", listPath);
    return 0;
  }
  char* line = NULL;
  size_t room = 0;
  ssize_t length;
  int ok = 1;
  while (ok && (length = getline(&line, &room, list)) >= 0) {
    if (length > 0 && line[length - 1] == '\n') line[--length] = '\0';
    if (length > 0) ok = readFile(line);
  }
  free(line);
  fclose(list);
  return ok;
}

static int writeOutput(const char* output, long long outputBytes, long* writes) {
  int fd = open(output, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    fprintf(stderr, "kavelto-raw-read: cannot write %s\n", output);
    return 0;
  }
  for (long long left = outputBytes; left > 0; ++*writes) {
    size_t part = left < kBlock ? (size_t)left : (size_t)kBlock;
    if (write(fd, buffer, part) != (ssize_t)part) {
      fprintf(stderr, "kavelto-raw-read: cannot write %s\n", output);
      close(fd);
      return 0;
    }
    left -= (long long)part;
  }
  close(fd);
  return 1;
}

int main(int argc, char** argv) {
  const char* output = NULL;
  long long outputBytes = 0;
  int named = 0;
  /* Files are read as they are named, lists included; a bad option is
     refused before any is read. */
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (strcmp(arg, "--list") == 0 && i + 1 < argc) {
      ++i;
      named = 1;
    } else if (strcmp(arg, "--write") == 0 && i + 2 < argc && wholeNumber(argv[i + 2])) {
      output = argv[i + 1];
      outputBytes = atoll(argv[i + 2]);
      i += 2;
    } else if (arg[0] != '\0' && arg[0] != '-') {
      named = 1;
    } else {
      fputs(kUsage, stderr);
      return 1;
    }
  }
  if (!named) {
    fputs(kUsage, stderr);
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--list") == 0) {
      if (!readList(argv[++i])) return 1;
    } else if (strcmp(argv[i], "--write") == 0) {
      i += 2;
    } else if (!readFile(argv[i])) {
      return 1;
    }
  }
  if (files == 0) {
    fputs(kUsage, stderr);
    return 1;
  }
  long writes = 0;
  if (output != NULL && !writeOutput(output, outputBytes, &writes)) return 1;
  printf("%ld files, %lld bytes, %ld reads", files, bytes, reads);
  if (output != NULL) printf(", %lld bytes written in %ld writes", outputBytes, writes);
  printf(", checksum %llu\n", (unsigned long long)checksum);
  return 0;
}
