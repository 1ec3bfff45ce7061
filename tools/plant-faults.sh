#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Fallix developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Plants faults into the record and file code (files/, record/) one at a
# time, the way a later change might slip them in, and runs the record tests
# on each: every fault must make them fail. Measures the record tests by what
# they catch, not by how many there are.
#
#   bash tools/plant-faults.sh            # every fault, the record tests without the slow ones
#   bash tools/plant-faults.sh --slow     # the slow ones too (the save matrix under strace: long)
#   bash tools/plant-faults.sh NAME...    # only the faults whose names are given
#
# Run as root, as the record tests are in CI (they build other users' files,
# mount a tmpfs, drop to the user nobody). The working tree's files are copied
# to a scratch folder ($FALLIX_PLANT_DIR, default build-plant/), built
# there once in build/ (ccache is used where CCACHE_DIR is set), and each
# fault is a literal replacement in one or two source files of that copy,
# undone before the next. A replacement that no longer matches the code is an
# error of this script, not a fault caught: fix its text here when the code
# changes. Prints one line per fault, "caught" or "MISSED", and exits 1 when
# any was missed or could not be planted.
#
# To add a fault: a function plant_<name> that calls `swap FILE OLD NEW` (OLD
# found exactly once), and its name in FAULTS.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
scratch=${FALLIX_PLANT_DIR:-$root/build-plant}
slow=0
only=()
for arg in "$@"; do
    case $arg in
        --slow) slow=1 ;;
        -h | --help) sed -n '4,25p' "$0"; exit 0 ;;
        *) only+=("$arg") ;;
    esac
done

# Replaces the one occurrence of OLD in FILE (relative to the copy) by NEW.
planted=()
swap() {
    planted+=("$1")
    python3 - "$scratch/src/$1" "$2" "$3" <<'EOF'
import sys
path, old, new = sys.argv[1:]
text = open(path, encoding='utf-8').read()
if text.count(old) != 1:
    sys.exit(f'{path}: the text to replace is found {text.count(old)} times, not once:\n{old}')
open(path, 'w', encoding='utf-8').write(text.replace(old, new))
EOF
}

# A power cut: the new file's data not flushed before it takes the name.
plant_new_file_not_flushed() {
    swap files/OutsideFile.cpp 'if (!WriteAll(handle.Get(), parts) || ::fsync(handle.Get()) != 0)' 'if (!WriteAll(handle.Get(), parts))'
}
# A power cut: the flush moved after the rename.
plant_new_file_flushed_after_the_rename() {
    swap files/OutsideFile.cpp 'if (!WriteAll(handle.Get(), parts) || ::fsync(handle.Get()) != 0)' 'if (!WriteAll(handle.Get(), parts))'
    swap files/OutsideFile.cpp '    ::fsync(Folder());
    return TWritten::Done;' '    ::fsync(handle.Get());
    ::fsync(Folder());
    return TWritten::Done;'
}
# A power cut: the new name never flushed with its folder.
plant_folder_not_flushed() {
    swap files/OutsideFile.cpp '    ::fsync(Folder());
    return TWritten::Done;' '    return TWritten::Done;'
}
# A power cut: a rewrite in place said done before it is on disk.
plant_in_place_not_flushed() {
    swap files/OutsideFile.cpp 'return ::fsync(handle) == 0 ? TWritten::Done : TWritten::WriteError;' 'return TWritten::Done;'
}
# A second writer: the file is not looked up again once the lock is held.
plant_no_look_up_under_the_lock() {
    swap record/Record.cpp '        if (again.SameFile(found))
            return again;' '        if (again.Kind() != TOutsideFile::TKind::Denied || true)
            return found;'
}
# A second writer: the first record given its name by replacing whatever is there.
plant_first_record_replaces() {
    swap files/OutsideFile.cpp 'FName.constData(), RENAME_NOREPLACE) != 0) {' 'FName.constData(), 0) != 0) {'
}
# Two failures: a new file that cannot be removed, and the save goes on in place.
plant_failed_cleanup_ignored() {
    swap files/OutsideFile.cpp 'return removed() ? std::nullopt : std::optional(TWritten::CannotCreate);' 'return removed() || true ? std::optional<TWritten>() : std::optional(TWritten::CannotCreate);'
}
# Two failures: a second name of the first record left, and said saved.
plant_second_name_left() {
    swap files/OutsideFile.cpp 'if (!removed()) {' 'if (!removed() && false) {'
}
# A fallback broken: renameat2's EINVAL no longer leads to linkat.
plant_no_link_fallback() {
    swap files/OutsideFile.cpp 'if (errno != EINVAL && errno != ENOSYS)' 'if (errno != ENOSYS)'
}
# A torn write: the pieces written one call each, so a kill falls between them.
plant_write_in_pieces() {
    swap files/OutsideFile.cpp 'static_cast<int>(std::min<size_t>(pieces.size() - first, IOV_MAX))' '1'
}
# A kill before the cut: the old file's tail joins the new last line.
plant_no_mark_before_the_cut() {
    swap record/Record.cpp 'writable.Get(), mode, RecordLineBreak);' 'writable.Get(), mode);'
}
# A full disk halfway through a rewrite in place: no room reserved first.
plant_no_reservation() {
    swap files/OutsideFile.cpp 'reserved = size > 0 ? ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, size) : 0;' 'reserved = 0;'
}
# Another user's link followed in a group's shared folder.
plant_links_trusted_in_group_folders() {
    swap files/OutsideFile.cpp 'if ((info.st_mode & (S_IWGRP | S_IWOTH)) == 0)' 'if ((info.st_mode & S_ISVTX) == 0)'
}
# The new file readable by others before it has the old one's ACL.
plant_new_file_open_too_soon() {
    swap files/OutsideFile.cpp 'const mode_t created = replacing ? 0600 : mode;' 'const mode_t created = 0644;'
}
# A hard-linked record split from its other name.
plant_second_name_split() {
    swap files/OutsideFile.cpp 'if (info.st_nlink > 1)' 'if (info.st_nlink > 1000)'
}
# Another user's ~/hall.txt taken over as the player's record.
plant_others_record_taken_over() {
    swap record/Record.cpp ' || found.Info().st_uid != ::geteuid())' ')'
}
# A read-only ~/hall.txt copied into a record no save can write.
plant_copy_read_only() {
    swap record/Record.cpp '(found.Info().st_mode & 0400) | 0200' 'found.Info().st_mode & 0600'
}
# A private record removed during the game written again for all to read.
plant_removed_record_made_public() {
    swap record/Record.cpp 'const mode_t mode = store.FileMode() ? (*store.FileMode() & 0666) : 0666;' 'const mode_t mode = 0666;'
}
# No /proc: the file can no longer be reopened by its name.
plant_no_proc_fallback() {
    swap files/OutsideFile.cpp 'if (!handle.Valid() && errno == ENOENT)' 'if (false)'
}

FAULTS=(new_file_not_flushed new_file_flushed_after_the_rename folder_not_flushed in_place_not_flushed
    no_look_up_under_the_lock first_record_replaces failed_cleanup_ignored second_name_left no_link_fallback
    write_in_pieces no_mark_before_the_cut no_reservation links_trusted_in_group_folders new_file_open_too_soon
    second_name_split others_record_taken_over copy_read_only removed_record_made_public no_proc_fallback)
if ((${#only[@]})); then
    FAULTS=("${only[@]}")
fi

echo "copying the working tree to $scratch/src"
rm -rf "$scratch/src"
mkdir -p "$scratch/src" "$scratch/pristine"
(cd "$root" && git ls-files -z --cached --others --exclude-standard | xargs -0 tar -cf - --no-recursion) | tar -xf - -C "$scratch/src"
# The files faults go into, newer than anything built from an earlier run's faults.
find "$scratch/src/files" "$scratch/src/record" -type f -exec touch {} +
rm -rf "$scratch/pristine"
cp -a "$scratch/src" "$scratch/pristine"
if [[ -n ${CCACHE_DIR:-} ]]; then
    export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
cmake -S "$scratch/src" -B "$scratch/build" -G Ninja -DFALLIX_TESTS=ON >"$scratch/configure.log"
build() { nice cmake --build "$scratch/build" -j2 --target test_record record_probe >"$scratch/build.log" 2>&1; }
quick_filter='-RecordKilledDuringSaves.*:RecordManyBreaks.*:SaveMatrix.*'
run_tests() {
    local filter=$quick_filter
    ((slow)) && filter='*'
    (cd "$scratch/build/tests/record" && QT_QPA_PLATFORM=offscreen timeout 1800 ./test_record --gtest_filter="$filter" >"$scratch/test.log" 2>&1)
}

echo "building and testing the code as it is"
build || { echo "the unchanged code does not build: $scratch/build.log"; exit 1; }
run_tests || { echo "the record tests fail on the unchanged code: $scratch/test.log"; exit 1; }

# The files the last fault changed, as they were; copied anew (not with their
# old times), so that the build sees them changed and rebuilds them.
restore() {
    local file
    for file in "${planted[@]}"; do
        cp "$scratch/pristine/$file" "$scratch/src/$file"
    done
    planted=()
}

missed=0
for fault in "${FAULTS[@]}"; do
    restore
    if ! "plant_$fault" 2>"$scratch/plant.log"; then
        printf '%-36s NOT PLANTED: %s\n' "$fault" "$(head -c 300 "$scratch/plant.log")"
        missed=1
        continue
    fi
    if ! build; then
        printf '%-36s NOT PLANTED: does not build (%s)\n' "$fault" "$scratch/build.log"
        missed=1
        continue
    fi
    if run_tests; then
        printf '%-36s MISSED\n' "$fault"
        missed=1
    else
        failed=$(grep -o '^\[  FAILED  \] [A-Za-z][A-Za-z0-9_/.]*' "$scratch/test.log" | sort -u | sed 's/^\[  FAILED  \] //' | paste -sd ' ')
        printf '%-36s caught by %s\n' "$fault" "${failed:-a crash or time-out}"
    fi
done
restore
exit $missed
