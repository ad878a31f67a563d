#!/usr/bin/python3
"""Peer of the quality benchmark: DEAP's eaSimple (generational, tournament
selection of 3, blend crossover, Gaussian mutation, genes clamped to
[-20, 20]) minimising Griewank or Rastrigin until `budget` evaluations have
been made. Prints the best objective value found and the evaluations made.

    deap_easimple.py griewank|rastrigin dim budget seed
"""
import math
import random
import sys

from deap import algorithms, base, creator, tools

LOW, HIGH = -20.0, 20.0


def griewank(x):
    s = sum(xi * xi / 4000.0 for xi in x)
    p = 1.0
    for i, xi in enumerate(x):
        p *= math.cos(xi / math.sqrt(i + 1.0))
    return s - p + 1.0


def rastrigin(x):
    return sum(xi * xi + 10.0 - 10.0 * math.cos(2.0 * math.pi * xi) for xi in x)


def clamped(operator):
    def wrapper(*args, **kwargs):
        children = operator(*args, **kwargs)
        for child in children:
            for i, v in enumerate(child):
                child[i] = min(HIGH, max(LOW, v))
        return children
    return wrapper


def main():
    name, dim, budget, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    objective = rastrigin if name == "rastrigin" else griewank
    random.seed(seed)
    evaluations = [0]

    def evaluate(x):
        evaluations[0] += 1
        return (objective(x),)

    creator.create("FitnessMin", base.Fitness, weights=(-1.0,))
    creator.create("Individual", list, fitness=creator.FitnessMin)
    toolbox = base.Toolbox()
    toolbox.register("gene", random.uniform, LOW, HIGH)
    toolbox.register("individual", tools.initRepeat, creator.Individual, toolbox.gene, dim)
    toolbox.register("population", tools.initRepeat, list, toolbox.individual)
    toolbox.register("evaluate", evaluate)
    toolbox.register("mate", clamped(tools.cxBlend), alpha=0.5)
    toolbox.register("mutate", clamped(tools.mutGaussian), mu=0.0, sigma=4.0, indpb=0.1)
    toolbox.register("select", tools.selTournament, tournsize=3)

    population = toolbox.population(n=100)
    best = tools.HallOfFame(1)
    # One generation at a time, until the budget is spent.
    while evaluations[0] < budget:
        population, _ = algorithms.eaSimple(population, toolbox, cxpb=0.6, mutpb=0.2, ngen=1,
                                            halloffame=best, verbose=False)
    print("%.9g %d" % (best[0].fitness.values[0], evaluations[0]))


if __name__ == "__main__":
    main()
