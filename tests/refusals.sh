#!/usr/bin/env bash
# Each tool refuses bad input before it starts any work: one line on stderr that names what is
# wrong, nothing on stdout, and status 2. --help prints the usage on stdout, with status 0.
# Usage: refusals.sh BIN DEV, where BIN holds the built tools and DEV is the dev script.
set -uo pipefail
readonly bin=$1 dev=$2
scratch=$(mktemp -d)
readonly scratch
trap 'rm -rf "$scratch"' EXIT
failures=0

# expect STATUS LINE TOOL ARGUMENT...: with status 2, LINE is the whole of stderr; with status 0, the
# first line of stdout, and stderr is empty. A LINE that ends in * need only begin as it does. A tool
# that starts a run instead fails by the timeout.
expect() {
  local status=$1 line=$2 tool=$3 got
  shift 3
  [[ $tool == dev ]] && tool=$dev || tool=$bin/$tool
  timeout 20 "$tool" "$@" >"$scratch/out" 2>"$scratch/err"
  got=$?
  local out err
  out=$(<"$scratch/out") err=$(<"$scratch/err")
  local whole=$line rest=
  if [[ $line == *'*' ]]; then
    whole=${line%'*'} rest='*'
  fi
  if ((status == 0)); then
    [[ $got == 0 && -z $err && ${out%%$'\n'*} == "$whole"$rest ]] && return
  else
    [[ $got == "$status" && -z $out && $err == "$whole"$rest ]] && return
  fi
  failures=$((failures + 1))
  printf '%s %s\n  wanted status %s and: %s\n  got status %s, stdout: %s\n  stderr: %s\n' \
    "${tool##*/}" "$*" "$status" "$line" "$got" "${out:0:200}" "${err:0:400}"
}

counts='a whole number of samples from 1 to 1e9'
expect 2 "accuracy: --samples takes $counts, not x" accuracy --samples=x
expect 2 "accuracy: --samples takes $counts, not an empty value" accuracy --samples=
expect 2 "accuracy: --samples takes $counts" accuracy --samples
expect 2 "accuracy: --samples takes $counts, not 99999999999999999999" \
  accuracy --samples=99999999999999999999
expect 2 "accuracy: --samples takes $counts, not -5" accuracy --samples=-5
expect 2 "accuracy: --samples takes $counts, not 5x" accuracy --samples=5x
expect 2 "accuracy: --samples takes $counts, not 1000000001" accuracy --samples=1000000001
expect 2 'accuracy: --samples is given twice' accuracy --samples=5 --samples=6
expect 2 'accuracy: -j takes a whole number of threads from 1 to 1024' accuracy -j
expect 2 'accuracy: -j takes a whole number of threads from 1 to 1024, not 1025' accuracy -j 1025
expect 2 'accuracy: -j is given twice' accuracy -j 2 -j 3
expect 2 'accuracy: no option --sample=5; --help lists them' accuracy --sample=5
expect 2 'accuracy: takes one pattern, not also log' accuracy exp log
expect 2 'accuracy: no operation matches ^nothing' accuracy '^nothing'
expect 2 'accuracy: the pattern exp( is not a regular expression: *' accuracy 'exp('
for other in exp --report --exhaustive --samples=5; do
  expect 2 "accuracy: --check measures nothing, and takes no pattern or other option, not $other" \
    accuracy --check "$other"
done
expect 2 'accuracy: --check measures nothing, and takes no pattern or other option, not -j' \
  accuracy -j 2 --check
expect 0 'usage: accuracy [-j N] [pattern] [--samples=N] [--exhaustive] [--report]' accuracy --help

# A range is rounded to its argument's type: 3.4028236e38 is finite as a long double and as a
# double, but a float rounds it to infinity.
expect 2 'accuracy: --search erfc: LO and HI of x must be finite doubles, not 1e400 1e401' \
  accuracy --search erfc 1e400 1e401 10
expect 2 'accuracy: --search erfcf: LO and HI of x must be finite floats, not 1 3.4028236e38' \
  accuracy --search erfcf 1 3.4028236e38 10
ints='whole numbers from -2147483648 to 2147483647'
expect 2 "accuracy: --search pown: LO and HI of y must be $ints, not 1e10 1e11" \
  accuracy --search pown 1 2 1e10 1e11 100
expect 2 "accuracy: --search pown: LO and HI of y must be $ints, not 1.5 3" \
  accuracy --search pown 1 2 1.5 3 100
expect 2 'accuracy: --search nan: LO and HI of nancode must be whole numbers from 0 to 9223372036854775807, not 0 9223372036854775808' \
  accuracy --search nan 0 9223372036854775808 10
expect 2 'accuracy: --search erfc: LO and HI of x must be in order, not 2 1' \
  accuracy --search erfc 2 1 10
for lanes in 1e18 5e18 0 1.5 x; do
  expect 2 "accuracy: --search erfc: N takes a whole number of lanes from 1 to 1e12, not $lanes" \
    accuracy -j 1 --search erfc 1 2 "$lanes"
done
expect 2 'accuracy: --search takes an operation such as erfc or expf_native, not erfcx' \
  accuracy --search erfcx 1 2 10
expect 2 'accuracy: --search takes an operation such as erfc or expf_native' accuracy --search
expect 2 'accuracy: --search pown takes 5 numbers (LO HI of x, LO HI of y, then N), not 3' \
  accuracy --search pown 1 2 10
expect 2 'accuracy: --search takes no option but -j, not --samples=5' \
  accuracy --search erfc 1 2 10 --samples=5
expect 2 'accuracy: --search takes no pattern or option but -j, not --report' \
  accuracy --report --search erfc 1 2 10

expect 2 'bench: --tier takes j1, j2 or j3, not j4' bench --tier=j4
expect 2 'bench: --tier takes j1, j2 or j3' bench --tier
expect 2 'bench: --tier is given twice' bench --tier=j1 --tier=j2
expect 2 'bench: --report times everything, and takes no pattern or other option, not exp' \
  bench exp --report
expect 2 'bench: --report times everything, and takes no pattern or other option, not --once' \
  bench --report --once
expect 2 'bench: --check times nothing, and takes no pattern or other option, not --once' \
  bench --check --once
expect 2 'bench: --report and --check cannot be given together' bench --report --check
expect 2 'bench: --check is given twice' bench --check --check
expect 2 'bench: no option --onse; --help lists them' bench --onse
expect 2 'bench: takes one pattern, not also log' bench exp log
expect 2 'bench: no operation matches ^nothing' bench '^nothing'
expect 2 'bench: the pattern [exp is not a regular expression: *' bench '[exp'
expect 0 'usage: bench [pattern] [--tier=j1|j2|j3] [--once]' bench --help

expect 2 'tables: no option --chek; --help lists them' tables --chek
expect 2 'tables: takes one pattern, not also log' tables exp log
expect 2 "tables: no table's path matches ^nothing" tables '^nothing'
expect 2 'tables: the pattern exp( is not a regular expression: *' tables 'exp('
expect 0 'usage: tables [--check] [pattern]' tables --help

expect 2 'functions: takes no argument but --check, not --chek' functions --chek
expect 2 'functions: takes no argument but --check, not exp' functions --check exp
expect 0 'usage: functions [--check]' functions --help

expect 2 'dev: no verb bild; ./dev alone lists them' dev bild
expect 2 'dev: run takes no argument, not fast' dev run fast
expect 2 'dev: test takes one pattern, not exp log' dev test exp log
expect 2 'dev: test takes a pattern and no option, not --verbose' dev test --verbose
expect 2 'dev: test: the pattern exp( is not a regular expression' dev test 'exp('
expect 2 'dev: lint takes --fix and paths, not --fixed' dev lint --fixed
expect 2 'dev: lint: no file or folder nowhere' dev lint nowhere
expect 0 'usage: ./dev <verb>' dev help

((failures == 0)) || echo "$failures of the refusals above are not as they should be"
exit $((failures != 0))
