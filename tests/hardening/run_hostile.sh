#!/usr/bin/env bash
# Runs one hostile session of movie-menu and checks it: the exit status, what
# standard error holds (nothing, or one line naming the fault), and the
# output against what the session must write. Large files are made at test time by hostile_input and removed
# again when the case passes.
#   run_hostile.sh PROGRAM GENERATOR WORK_DIR CASE [GOLDEN_IN GOLDEN_OUT]
set -uo pipefail

program=$1 generator=$2 work_dir=$3 case=$4
mkdir -p "$work_dir"
base=$work_dir/$case
input=$base.in expected=$base.expected actual=$base.actual errors=$base.stderr
failed=0

fail() {
  echo "FAIL ($case): $*" >&2
  failed=1
}

generate() {
  "$generator" "$1" "$input" "$expected" || { echo "cannot generate $1" >&2; exit 1; }
}

expect_status_zero() {
  [ "$1" = 0 ] || fail "exit status $1, expected 0"
}

# A fault outside the dialogue: status 1 and exactly one line on standard
# error, the one given.
expect_fault() {
  [ "$1" = 1 ] || fail "exit status $1, expected 1"
  if [ "$(cat "$errors")" != "$2" ] || [ "$(wc -l <"$errors")" != 1 ]; then
    fail "standard error should be the line '$2', not:"
    head -c 4000 "$errors" >&2
  fi
}

expect_no_errors() {
  if [ -s "$errors" ]; then
    fail "standard error is not empty:"
    head -c 4000 "$errors" >&2
  fi
}

# The whole output, byte for byte. Large files only get the first
# difference; small ones a diff.
expect_output() {
  if ! cmp -s "$1" "$actual"; then
    if [ "$(stat -c %s "$1")" -gt 100000 ]; then
      fail "output differs from $1: $(cmp "$1" "$actual" 2>&1 | head -1)"
    else
      fail "output differs from $1:"
      diff -u --text "$1" "$actual" | head -200 >&2
    fi
  fi
}

# Standard input from `input`, standard output to `actual`.
run_plain() {
  "$program" <"$input" >"$actual" 2>"$errors"
  expect_status_zero $?
  expect_no_errors
  expect_output "$expected"
}

case $case in
  long_name_and_rating | bytes_written_back | crlf_session | empty_lines)
    generate "$case"
    run_plain
    ;;
  many_movies | many_movies_listed)
    # A stack of 256 KiB: tearing down, ordering or listing 20,000 nodes by
    # recursion, one frame per node, would overflow it.
    generate "$case"
    bash -c 'ulimit -s 256 && exec "$0" <"$1" >"$2" 2>"$3"' \
      "$program" "$input" "$actual" "$errors"
    expect_status_zero $?
    expect_no_errors
    expect_output "$expected"
    ;;
  input_empty_file)
    generate no_input
    run_plain
    ;;
  input_dev_null)
    generate no_input
    "$program" </dev/null >"$actual" 2>"$errors"
    expect_status_zero $?
    expect_no_errors
    expect_output "$expected"
    ;;
  input_closed | input_directory)
    # A read that fails is no end of the input: the program says why and
    # ends with status 1, after ending the line of the prompt that waited,
    # without the farewell of a run that ended well.
    generate no_input
    head -n -1 "$expected" >"$expected.cut"
    case $case in
      input_closed)
        "$program" <&- >"$actual" 2>"$errors"
        expect_fault $? "movie-menu: cannot read standard input: Bad file descriptor"
        ;;
      input_directory)
        "$program" <"$work_dir" >"$actual" 2>"$errors"
        expect_fault $? "movie-menu: cannot read standard input: Is a directory"
        ;;
    esac
    expect_output "$expected.cut"
    rm -f "$expected.cut"
    ;;
  stdout_closed | stdout_full)
    # An answer without end: each "2" starts another movie. Nobody can read
    # the questions, so the program must stop at the first one instead of
    # answering them all, and say why. The test's timeout catches a program
    # that spins.
    case $case in
      stdout_closed)
        yes 2 2>/dev/null | "$program" >&- 2>"$errors"
        expect_fault "${PIPESTATUS[1]}" \
          "movie-menu: cannot write standard output: Bad file descriptor"
        ;;
      stdout_full)
        if [ ! -c /dev/full ]; then
          echo "no /dev/full here: skipped" >&2
          exit 77
        fi
        yes 2 2>/dev/null | "$program" >/dev/full 2>"$errors"
        expect_fault "${PIPESTATUS[1]}" \
          "movie-menu: cannot write standard output: No space left on device"
        ;;
    esac
    ;;
  reader_leaves | reader_leaves_sigpipe_ignored)
    # Endless output to a reader that takes 100 bytes and goes. With SIGPIPE
    # in force the signal may end the program, as it ends any console
    # program; with it ignored every write fails instead, and the program
    # must notice, say so and end by itself with status 1.
    generate display_empty_queue_forever
    head -c 100 "$expected" >"$expected.head"
    if [ "$case" = reader_leaves_sigpipe_ignored ]; then
      trap '' PIPE
    fi
    yes 1 2>/dev/null | "$program" 2>"$errors" | head -c 100 >"$actual"
    statuses=("${PIPESTATUS[@]}")
    trap - PIPE
    if [ "$case" = reader_leaves ]; then
      if [ "${statuses[1]}" != 141 ]; then  # 128 + SIGPIPE
        fail "exit status ${statuses[1]}, expected the end by SIGPIPE (141)"
      fi
      expect_no_errors
    else
      expect_fault "${statuses[1]}" \
        "movie-menu: cannot write standard output: Broken pipe"
    fi
    expect_output "$expected.head"
    rm -f "$expected.head"
    ;;
  every_prompt_no_control_bytes)
    # On pipes the line editor stays out of the way: a session through every
    # prompt of the program, all its answers printable, must come back with
    # nothing but printable bytes and newlines (no escape sequence, no
    # carriage return, no bell) and every prompt once at least.
    printf '%s\n' 2 "Night Harbor" 1987 PG-13 3 1 3 PG-13 5 \
      3 "Night Harbor" 1987 "Night Train" 1990 4 R \
      5 "Night Train" 1990 4 "Night Train" 1990 6 >"$input"
    cat "$input" | "$program" 2>"$errors" | cat >"$actual"
    expect_status_zero "${PIPESTATUS[1]}"
    expect_no_errors
    others=$(LC_ALL=C tr -d '\n -~' <"$actual" | od -An -tx1 | head -c 200)
    [ -z "$others" ] || fail "bytes other than printable ones and newlines: $others"
    for prompt in "Enter option: " "Enter Movie Name: " "Enter Year: " \
        "Rating: " "Ranking (1-5): " "Enter rating: " "Enter movie name: " \
        "Enter year: " "Enter new movie name: " "Enter new year: " \
        "Enter new ranking (1-5): " "Enter new rating: "; do
      grep -qF -- "$prompt" "$actual" || fail "the prompt '$prompt' never came"
    done
    grep -qx "Movie removed." "$actual" || fail "the session did not get through"
    ;;
  crlf.*)
    # A golden session with CR LF line ends must write exactly what the LF
    # session writes.
    golden_in=$5 golden_out=$6
    "$generator" crlf "$golden_in" "$input" || exit 1
    "$program" <"$input" >"$actual" 2>"$errors"
    expect_status_zero $?
    expect_no_errors
    expect_output "$golden_out"
    ;;
  *)
    echo "run_hostile.sh: unknown case $case" >&2
    exit 2
    ;;
esac

if [ "$failed" = 0 ]; then
  rm -f "$input" "$expected" "$actual" "$errors"
  exit 0
fi
echo "kept for inspection: $base.*" >&2
exit 1
