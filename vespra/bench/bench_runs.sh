#!/usr/bin/env bash
# Benchmarks of whole vespra runs.
#   vespra/bench/bench_runs.sh [build directory, default build/x64] [seeds, default 20]
# 1. Cost: wall time and peak memory of the process (GNU time) and generations
#    per second, at nbelems 200 and nbgens 1000, dim 2 and 10, sharing on and
#    off (Griewank).
# 2. Quality: the median over the seeds of the best objective value found
#    (the minimised form f; vespra's reported fitness is 1/(1+f)) on Griewank
#    and Rastrigin in dimension 10 over [-20, 20], at equal numbers of
#    evaluations, beside DEAP's eaSimple and GAlib's simple GA, the genetic
#    engine's peers (ga/bench/peers/). They are installed here with apt-get
#    when missing; the build directory is configured with -DBUILD_PEERS=ON.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath -m "${1:-$root/build/x64}")
seeds=${2:-20}
source "$root/scripts/bench-peers.sh"
peer_packages time libga-dev python3-deap
build_peers "$build" vespra_bench_run galib_simple
driver=$build/vespra/bench/vespra_bench_run
galib=$build/ga/bench/peers/galib_simple
deap=$root/ga/bench/peers/deap_easimple.py

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# general.cfg with the given nbgens, nbelems, sharing and seed.
general_cfg() {
  printf 'pcross 0.6\npmut 0.2\nscaling 1\nelitist true\nsharing %s\ncomplex_sharing 0.0\n' "$3"
  printf 'evolutive false\nnbgens %s\nnbelems %s\nseed %s\n' "$1" "$2" "$4"
}

echo "## Whole runs (Griewank, nbelems 200, nbgens 1000; the fastest of 3)"
printf '%-22s %10s %10s %12s %14s\n' run wall peak_MB run_s generations/s
: > "$work/func.cfg"
for dim in 2 10; do
  for sharing in 0.8 0.0; do
    general_cfg 1000 200 "$sharing" 1 > "$work/general.cfg"
    name="dim $dim, sharing $sharing"
    best=""
    for repeat in 1 2 3; do
      (cd "$work" && /usr/bin/time -v "$driver" -dim "$dim" -step 1000 > stdout 2> stderr) || {
        echo "$name: failed" >&2; cat "$work/stderr" >&2; break; }
      wall=$(sed -n 's/.*Elapsed (wall clock) time.*: //p' "$work/stderr")
      peak_kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/stderr")
      line=$(grep '^generations=' "$work/stderr")
      value() { sed -n "s/.*$1=\([^ ]*\).*/\1/p" <<< "$line"; }
      seconds=$(value run_seconds)
      if [ -z "$best" ] || awk "BEGIN { exit !($seconds < $best) }"; then
        best=$seconds
        row=$(printf '%-22s %10s %10.1f %12s %14s' "$name" "$wall" \
          "$(awk "BEGIN { print $peak_kb / 1024 }")" "$seconds" "$(value generations_per_second)")
      fi
    done
    echo "$row"
  done
done

# Quality at equal evaluations: vespra with nbelems 100, pcross 0.6, pmut 0.2
# makes 29 couples (58 children) and 20 mutants per generation, so 250
# generations evaluate 100 + 250 * 78 = 19600 points; the peers stop at the
# first generation that reaches that count.
nbgens=250
budget=19600
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo
echo "## Best f, median over $seeds seeds (dim 10, [-20, 20], $budget evaluations)"
printf '%-10s %16s %16s %16s\n' function vespra "DEAP eaSimple" "GAlib simple"
for fn in griewank:1 rastrigin:5; do
  name=${fn%%:*} selector=${fn#*:}
  : > "$work/vespra.txt"; : > "$work/deap.txt"; : > "$work/galib.txt"
  for seed in $(seq 1 "$seeds"); do
    general_cfg "$nbgens" 100 0.8 "$seed" > "$work/general.cfg"
    (cd "$work" && "$driver" -dim 10 -func "$selector" -step 1 > stdout 2> stderr)
    # The best fitness of any generation, back to f = 1/fitness - 1.
    sed -n 's/.* val= //p' "$work/stdout" | sort -g | tail -1 |
      awk '{ printf "%.9g\n", 1 / $1 - 1 }' >> "$work/vespra.txt"
    # The peers minimise f over the same box, Gaussian steps of a tenth of
    # the width; DEAP with tournaments of 3.
    peer=(function="$name" dim=10 low=-20 high=20 sigma=4 nbelems=100 budget="$budget" seed="$seed")
    /usr/bin/python3 "$deap" "${peer[@]}" tournsize=3 | sed -n 's/.*best_f=//p' >> "$work/deap.txt"
    "$galib" "${peer[@]}" 2>/dev/null | sed -n 's/.*best_f=//p' >> "$work/galib.txt"
  done
  printf '%-10s %16s %16s %16s\n' "$name" "$(median < "$work/vespra.txt")" \
    "$(median < "$work/deap.txt")" "$(median < "$work/galib.txt")"
done
echo "(vespra's fitness is printed with six decimals: an f below about 5e-7 shows as 0.)"
