"""Peer of the engine's per-generation benchmark: DEAP's eaSimple (tournament
selection, blend crossover, Gaussian mutation) maximising 1 / (1 + Griewank)
over [-600, 600]^dim.
    python3 deap_griewank.py DIM NBELEMS NBGENS
Prints the time of the whole run (initial population included) per
generation, in the format of ga_bench_run."""
import math
import random
import sys
import time

from deap import algorithms, base, creator, tools


def griewank(x):
    s = sum(v * v for v in x) / 4000.0
    p = 1.0
    for i, v in enumerate(x):
        p *= math.cos(v / math.sqrt(i + 1.0))
    return s - p + 1.0


def clamp(ind):
    for i, v in enumerate(ind):
        ind[i] = -600.0 if v < -600.0 else (600.0 if v > 600.0 else v)
    return ind


def main():
    dim, nbelems, nbgens = (int(a) for a in sys.argv[1:4])
    random.seed(1)
    creator.create("FitnessMax", base.Fitness, weights=(1.0,))
    creator.create("Individual", list, fitness=creator.FitnessMax)
    tb = base.Toolbox()
    tb.register("attr", random.uniform, -600.0, 600.0)
    tb.register("individual", tools.initRepeat, creator.Individual, tb.attr, dim)
    tb.register("population", tools.initRepeat, list, tb.individual)
    tb.register("evaluate", lambda ind: (1.0 / (1.0 + griewank(ind)),))
    tb.register("mate", lambda a, b: tuple(clamp(c) for c in tools.cxBlend(a, b, 0.5)))
    tb.register("mutate", lambda ind: (clamp(tools.mutGaussian(ind, 0.0, 30.0, 0.1)[0]),))
    tb.register("select", tools.selTournament, tournsize=2)
    start = time.perf_counter()
    pop = tb.population(n=nbelems)
    pop, _ = algorithms.eaSimple(pop, tb, cxpb=0.6, mutpb=0.2, ngen=nbgens, verbose=False)
    seconds = time.perf_counter() - start
    best = max(ind.fitness.values[0] for ind in pop)
    print("deap dim=%d nbelems=%d nbgens=%d seconds=%.6f us_per_generation=%.3f best_f=%.6g"
          % (dim, nbelems, nbgens, seconds, seconds / nbgens * 1e6, 1.0 / best - 1.0))


if __name__ == "__main__":
    main()
