#!/usr/bin/python3
"""DEAP's eaSimple (generational, tournament selection, blend crossover,
Gaussian mutation, genes clamped to the box), the DEAP peer of both GA
benchmarks: the engine's time per generation (ga/bench/bench_peers.sh:
Griewank over [-600, 600]^dim, a fixed number of generations, maximising the
fitness 1 / (1 + f)) and vespra's quality at equal evaluations
(vespra/bench/bench_runs.sh: Griewank or Rastrigin over [-20, 20]^dim until
a budget of evaluations, minimising f).

    deap_easimple.py function=griewank|rastrigin dim=N low=X high=X sigma=X
                     nbelems=N tournsize=N (nbgens=N | budget=N) [seed=N]
                     [form=f|fitness]

Crossover probability 0.6, mutation probability 0.2 with each gene moved
with probability 0.1 by a Gaussian step of deviation sigma. Prints one
line: the work done, the time of the whole run (initial population
included) per generation, in the format of ga_bench_run, and the best f."""
import math
import random
import sys
import time

from deap import algorithms, base, creator, tools


def griewank(x):
    s = sum(xi * xi / 4000.0 for xi in x)
    p = 1.0
    for i, xi in enumerate(x):
        p *= math.cos(xi / math.sqrt(i + 1.0))
    return s - p + 1.0


def rastrigin(x):
    return sum(xi * xi + 10.0 - 10.0 * math.cos(2.0 * math.pi * xi) for xi in x)


def clamped(operator, low, high):
    def wrapper(*args, **kwargs):
        children = operator(*args, **kwargs)
        for child in children:
            for i, v in enumerate(child):
                child[i] = min(high, max(low, v))
        return children
    return wrapper


def main():
    try:
        arg = dict(a.split("=", 1) for a in sys.argv[1:])
        objective = rastrigin if arg["function"] == "rastrigin" else griewank
        dim, nbelems, tournsize = int(arg["dim"]), int(arg["nbelems"]), int(arg["tournsize"])
        low, high, sigma = float(arg["low"]), float(arg["high"]), float(arg["sigma"])
        if ("nbgens" in arg) == ("budget" in arg):
            raise KeyError("nbgens or budget")
    except (KeyError, ValueError):
        sys.exit(__doc__.split("\n\n")[1])
    fitness_form = arg.get("form") == "fitness"
    random.seed(int(arg.get("seed", 1)))
    evaluations = [0]

    def evaluate(x):
        evaluations[0] += 1
        v = objective(x)
        return (1.0 / (1.0 + v),) if fitness_form else (v,)

    creator.create("Fitness", base.Fitness, weights=(1.0,) if fitness_form else (-1.0,))
    creator.create("Individual", list, fitness=creator.Fitness)
    toolbox = base.Toolbox()
    toolbox.register("gene", random.uniform, low, high)
    toolbox.register("individual", tools.initRepeat, creator.Individual, toolbox.gene, dim)
    toolbox.register("population", tools.initRepeat, list, toolbox.individual)
    toolbox.register("evaluate", evaluate)
    toolbox.register("mate", clamped(tools.cxBlend, low, high), alpha=0.5)
    toolbox.register("mutate", clamped(tools.mutGaussian, low, high), mu=0.0, sigma=sigma, indpb=0.1)
    toolbox.register("select", tools.selTournament, tournsize=tournsize)

    best = tools.HallOfFame(1)
    start = time.perf_counter()
    population = toolbox.population(n=nbelems)
    if "nbgens" in arg:
        generations = int(arg["nbgens"])
        population, _ = algorithms.eaSimple(population, toolbox, cxpb=0.6, mutpb=0.2,
                                            ngen=generations, verbose=False)
        seconds = time.perf_counter() - start
        best.update(population)  # after the timing: the last population's best
    else:
        # One generation at a time, until the budget is spent.
        generations = 0
        while evaluations[0] < int(arg["budget"]):
            population, _ = algorithms.eaSimple(population, toolbox, cxpb=0.6, mutpb=0.2, ngen=1,
                                                halloffame=best, verbose=False)
            generations += 1
        seconds = time.perf_counter() - start
    value = best[0].fitness.values[0]
    print("deap dim=%d nbelems=%d generations=%d evaluations=%d seconds=%.6f "
          "us_per_generation=%.3f best_f=%.9g"
          % (dim, nbelems, generations, evaluations[0], seconds,
             seconds / generations * 1e6 if generations else 0.0,
             1.0 / value - 1.0 if fitness_form else value))


if __name__ == "__main__":
    main()
